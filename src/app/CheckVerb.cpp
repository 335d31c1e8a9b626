#include "app/CheckVerb.h"

#include "app/CommonOptions.h"
#include "app/OptionParser.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <ostream>
#include <system_error>

namespace qf {

namespace {

// Every scenes/*.json of the assets folder, in name order, or nothing when the folder is missing.
std::optional<std::vector<std::string>> allScenes(const std::filesystem::path& assets) {
    std::error_code ec;
    std::vector<std::string> files;
    for (std::filesystem::directory_iterator it(assets / "scenes", ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().extension() == ".json" && it->is_regular_file(ec))
            files.push_back(it->path().string());
    }
    if (ec) return std::nullopt;
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int runCheck(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    CommonOptions common;
    OptionParser parser("quietfoot check [OPTIONS] [SCENE...]",
                        "Validates scene files (build-list names or paths); every scenes/*.json by default.");
    addCommonOptions(parser, common, true);
    std::vector<std::string> scenes;
    auto parsed = parser.parse(args, scenes);
    if (parsed.outcome == OptionParser::Outcome::Help) {
        out << parser.usage();
        return 0;
    }
    if (parsed.outcome == OptionParser::Outcome::Error) {
        err << "check: " << parsed.error << "\n" << parser.usage();
        return 2;
    }
    // Validation needs no saved progress: without --data-dir the store stays in memory, so a check
    // never creates or touches the player's preference file.
    auto engine = makeEngine(common, false);

    int failed = 0;
    if (auto error = engine->scenes().loadProject()) {
        err << error->text() << "\n";
        ++failed;
    }
    if (scenes.empty()) {
        auto found = allScenes(common.assetsDir);
        if (!found) {
            err << "check: cannot read the folder " << (common.assetsDir / "scenes").string() << "\n";
            return 1;
        }
        scenes = std::move(*found);
    }
    int ok = 0;
    for (const auto& scene : scenes) {
        auto errors = engine->scenes().check(scene);
        for (const auto& e : errors) err << e.text() << "\n";
        errors.empty() ? ++ok : ++failed;
    }
    if (failed > 0) out << "check: " << failed << " file(s) with errors\n";
    out << "check: " << ok << " scene(s) OK\n";
    return failed > 0 ? 1 : 0;
}

} // namespace qf
