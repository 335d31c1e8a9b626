/*
 * Builds and tears down the surroundings of the package tests. The suite owns one served folder
 * and one server on it, while a test object owns its assets folder, cache path and engine. The
 * constructor writes the project and the "Other" scene before it creates the engine, and SetUp
 * then checks the shared server and clears its fault.
 */
#include "platform/packages/PackagesWorld.h"

#include <algorithm>
#include <fstream>

namespace qf::test {

namespace fs = std::filesystem;

std::unique_ptr<fs::path> PackagesWorld::served_;
std::unique_ptr<PackageServer> PackagesWorld::server_;

fs::path PackagesWorld::shippedPackage() {
    return fs::path(QF_PACKAGES_DIR) / "NightProps.qfpk";
}

void PackagesWorld::SetUpTestSuite() {
    served_ = std::make_unique<fs::path>(freshTestFolder("served"));
    fs::copy_file(shippedPackage(), *served_ / "NightProps.qfpk");
    server_ = std::make_unique<PackageServer>(*served_);
}

void PackagesWorld::TearDownTestSuite() {
    // The server goes before the folder it was built on is deleted.
    server_.reset();
    fs::remove_all(*served_);
    served_.reset();
}

PackagesWorld::PackagesWorld()
    : folder(freshTestFolder("packages")), assets(folder / "assets"), cache(folder / "cache") {
    fs::create_directories(assets / "scenes");
    std::ofstream(assets / "project.json") << R"({
  "buildScenes": ["Downloads", "Other"],
  "tags": ["Untagged", "MainCamera"]
})";
    writeScene("Other", Json{{"objects", Json::array({Json{{"name", "OtherRoot"}}})}});
    world = std::make_unique<EngineDriver>(
        EngineConfig{.assetsDir = assets, .packageCacheDir = cache, .echoLog = false});
}

PackagesWorld::~PackagesWorld() {
    // The engine is destroyed first, while its assets and cache folders still exist.
    world.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
}

void PackagesWorld::SetUp() {
    ASSERT_TRUE(fs::is_regular_file(shippedPackage())) << "the build makes " << shippedPackage();
    ASSERT_TRUE(server().running());
    // The server outlives a single test, so a fault set by an earlier one would otherwise carry
    // over.
    server().setFault("none");
}

void PackagesWorld::writeScene(const std::string& name, const Json& scene) const {
    std::ofstream(assets / "scenes" / (name + ".json")) << scene.dump(2);
}

std::vector<std::string> PackagesWorld::cacheListing() const {
    std::vector<std::string> names;
    std::error_code ec;
    // A cache folder that does not exist sets ec, which ends the loop at once and gives an empty
    // list.
    for (fs::directory_iterator it(cache, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string() + " " + std::to_string(it->file_size()));
    // Directory iteration has no specified order; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace qf::test
