/*
 * Gives each scene test a throwaway assets folder, an engine running on it and a journal of
 * component hooks. The constructor writes the project, builds the engine, registers the component
 * types and then points the static Probe::journal at the fixture's own vector, so one fixture at a
 * time can collect entries. Tests write scenes, drive the engine and read the journal with
 * takeJournal. TearDown compares the log with the announced errors while the engine still exists,
 * and the destructor takes everything down afterwards.
 */
#include "platform/scene/SceneTestFixture.h"
#include "app/EngineAssembly.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

namespace qf::test {

namespace fs = std::filesystem;

// Shared by all probes and null while no fixture is set up, in which case note() drops the entry.
std::vector<std::string>* Probe::journal = nullptr;

// The texts are the keys a scene file uses under "fields".
void Probe::describe(TypeInfo<Probe>& t) {
    t.field("count", &Probe::count);
    t.field("speed", &Probe::speed);
    t.field("label", &Probe::label);
    t.field("flag", &Probe::flag);
    t.field("offset", &Probe::offset);
    t.field("target", &Probe::target);
    t.field("peer", &Probe::peer);
    t.field("targets", &Probe::targets);
    t.field("problem", &Probe::problem);
}

void Probe::onCreate() {
    // The peer's count shows whether the fields of the whole scene were set before this hook.
    note("create");
    if (Probe* p = peer.get()) note("peer.count=" + std::to_string(p->count));
}

void Probe::validate(std::vector<std::string>& problems) const {
    if (!problem.empty()) problems.push_back(problem);
}

// Joins the event and the object's name, as in "create:Spawner" or "peer.count=10:Enemy".
void Probe::note(const std::string& what) const {
    if (journal) journal->push_back(what + ":" + object().name);
}

namespace {

fs::path freshFolder() {
    static std::atomic<int> counter = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "scene";
    // Names of parameterized tests contain slashes, which would otherwise split the folder name
    // into several levels.
    for (char& c : name)
        if (c == '/') c = '_';
    fs::path folder = fs::temp_directory_path() /
                      ("qf-" + name + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // The process id and the counter keep folders apart between and within running processes, but
    // a process id can come round again, so leftovers are cleared first.
    fs::remove_all(folder);
    fs::create_directories(folder / "scenes");
    return folder;
}

const char* defaultProject = R"({
  "appIdentifier": "com.quietfoot.scenetest",
  "buildScenes": ["First", "Second", "Broken"],
  "tags": ["Untagged", "Player", "MainCamera"],
  "layers": {"0": "Default", "22": "Carried"},
  "collisionMatrix": {"Carried": ["*"]}
})";

} // namespace

SceneFixture::SceneFixture() : folder_(freshFolder()) {
    writeProject(defaultProject);
    engine_ = std::make_unique<GameEngine>(EngineConfig{.assetsDir = folder_, .echoLog = false});
    engine_->types().add<Probe>("Probe");
    engine_->types().add<Plain>("Plain");
    Probe::journal = &journal_;
}

SceneFixture::~SceneFixture() {
    // The engine goes first, while the journal pointer is still set and the folder still exists,
    // as its components may run their hooks on the way out.
    engine_.reset();
    Probe::journal = nullptr;
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(folder_, ec);
}

// Checks both ways: each error line must contain an announced fragment, and each fragment must
// turn up in an error line. One fragment may cover several lines.
void SceneFixture::TearDown() {
    for (const auto& line : engine_->log().lines()) {
        if (line.level != LogLevel::Error) continue;
        bool expected = false;
        for (const auto& fragment : expectedErrors_)
            expected = expected || line.text.find(fragment) != std::string::npos;
        EXPECT_TRUE(expected) << "unexpected error line: " << line.text;
    }
    for (const auto& fragment : expectedErrors_)
        EXPECT_TRUE(engine_->log().contains(LogLevel::Error, fragment))
            << "no error line holds: " << fragment;
}

void SceneFixture::writeScene(const std::string& name, const std::string& text) const {
    // The stream is a temporary, so the file is flushed and closed at the end of the statement and
    // can be loaded right after.
    std::ofstream(folder_ / "scenes" / (name + ".json"), std::ios::binary | std::ios::trunc) << text;
}

void SceneFixture::writeProject(const std::string& text) const {
    std::ofstream(folder_ / "project.json", std::ios::binary | std::ios::trunc) << text;
}

std::string SceneFixture::sceneFile(const std::string& name) const {
    return (folder_ / "scenes" / (name + ".json")).string();
}

std::vector<std::string> SceneFixture::takeJournal() {
    // Empties the vector in place, so Probe::journal keeps pointing at it.
    return std::exchange(journal_, {});
}

} // namespace qf::test
