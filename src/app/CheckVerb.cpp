/*
 * Validates scene files and turns the result into printed errors, a summary and an exit code.
 * runCheck parses the options, finds the assets folder, makes an engine and loads the project,
 * whose build list must be known before scenes can be looked up by name. It then passes each
 * requested scene, or every one allScenes finds, to checkScene, which moves from the name to the
 * build to the asset files and stops at the first stage that reports something. Errors go to err
 * and the summary to out, and text taken from files passes through printableText before it is
 * printed.
 */
#include "app/CheckVerb.h"

#include "app/AssetFileCheck.h"
#include "app/CommonOptions.h"
#include "app/OptionParser.h"
#include "app/SceneNames.h"
#include "platform/core/AssetPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Utf8.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/ProjectSettings.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneSource.h"

#include <algorithm>
#include <ostream>
#include <system_error>

namespace qf {

namespace {

struct SceneFiles {
    std::vector<std::string> files;
    std::vector<SceneError> refused; ///< files linked to somewhere outside the assets folder
};

// Every scenes/*.json of the assets folder, in name order, or nothing when the folder is missing.
std::optional<SceneFiles> allScenes(const std::filesystem::path& assets) {
    std::error_code ec;
    SceneFiles found;
    // A folder that cannot be opened sets ec and leaves the iterator at its end, so the loop is
    // skipped and the result is nullopt. A folder that is there but holds no scenes gives an empty
    // list instead, which is no error.
    for (std::filesystem::directory_iterator it(assets / "scenes", ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().extension() != ".json" || !it->is_regular_file(ec)) continue;
        AssetFile file = resolveAssetPath(assets, "scenes/" + it->path().filename().string());
        if (file.error.empty()) {
            found.files.push_back(it->path().string());
        } else {
            found.refused.push_back({it->path().string(), "", file.error});
        }
    }
    if (ec) return std::nullopt;
    // Directory order is unspecified; sorting keeps the output the same from one machine to the
    // next.
    std::sort(found.files.begin(), found.files.end());
    return found;
}

// Each scene of the build list must have its file, or play stops at it.
std::vector<SceneError> missingBuildScenes(const ProjectSettings& project,
                                           const std::filesystem::path& assets) {
    std::vector<SceneError> errors;
    const std::string projectFile = (assets / "project.json").string();
    for (std::size_t i = 0; i < project.buildScenes.size(); ++i) {
        const std::string pointer = "/buildScenes" + pointerStep(i);
        // Goes by index rather than by name, so each error points at its own entry, such as
        // "/buildScenes/2" for the third, even when a scene is listed twice.
        auto source = SceneSource::at(project, assets, static_cast<int>(i));
        std::error_code ec;
        if (const auto* error = std::get_if<SceneError>(&source)) {
            errors.push_back({projectFile, pointer, error->reason});
        } else if (const auto& file = std::get<SceneSource>(source).path;
                   !std::filesystem::is_regular_file(file, ec)) {
            errors.push_back({projectFile, pointer,
                              "scene \"" + project.buildScenes[i] + "\" has no file " + file.string()});
        }
    }
    return errors;
}

} // namespace

std::vector<SceneError> checkScene(Engine& engine, const std::filesystem::path& assets,
                                   const std::string& scene) {
    if (auto problem = unknownSceneName(engine.service<SceneManager>().project(), scene))
        return {{scene, "", *problem}};
    // Asset files are looked at only after a clean build, since the walk in missingAssetFiles
    // skips malformed parts without a word and would make a broken scene look complete.
    auto errors = engine.service<SceneManager>().check(scene);
    if (!errors.empty()) return errors;
    auto source = SceneSource::find(engine.service<SceneManager>().project(), assets, scene);
    if (const auto* found = std::get_if<SceneSource>(&source)) {
        // The file is read again here because check() hands back only errors, while the asset walk
        // needs the raw JSON with its pointers.
        auto json = readJsonFile(found->path, found->file);
        if (const auto* parsed = std::get_if<Json>(&json))
            return missingAssetFiles(*parsed, found->file, engine.types(), assets);
    }
    return {};
}

int runCheck(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    CommonOptions common;
    OptionParser parser("quietfoot check [OPTIONS] [SCENE...]",
                        "Validates scene files (build-list names or paths) and the asset files they name; "
                        "every scenes/*.json by default.");
    // The true only picks the help text for a store in memory. What keeps it there is that dataDir
    // stays empty, as finishCommonOptions is not called.
    addCommonOptions(parser, common, true);
    std::vector<std::string> scenes;
    auto parsed = parser.parse(args, scenes);
    if (parsed.outcome == OptionParser::Outcome::Help) {
        out << parser.usage();
        return 0;
    }
    if (parsed.outcome == OptionParser::Outcome::Error) {
        err << "check: " << parsed.error << "\n" << parser.shortUsage();
        return 2;
    }
    if (auto problem = locateAssets(common, programFolder())) {
        err << "check: " << *problem << "\n";
        return 1;
    }
    // Validation needs no saved progress: without --data-dir the store stays in memory, so a check
    // never creates or touches the player's preference file.
    auto engine = makeEngine(common, false);

    // Counts files, not messages: three build scenes without a file print three lines but add 1,
    // for the one project.json. Scenes are still checked after a project error, so a single run
    // shows both kinds.
    int failed = 0;
    if (auto error = engine->service<SceneManager>().loadProject()) {
        err << printableText(error->text()) << "\n";
        ++failed;
    } else if (auto missing = missingBuildScenes(engine->service<SceneManager>().project(), common.assetsDir);
               !missing.empty()) {
        for (const auto& e : missing) err << printableText(e.text()) << "\n";
        ++failed;
    }
    if (scenes.empty()) {
        auto found = allScenes(common.assetsDir);
        if (!found) {
            err << "check: cannot read the folder " << printableText((common.assetsDir / "scenes").string())
                << "\n";
            return 1;
        }
        for (const auto& e : found->refused) err << printableText(e.text()) << "\n";
        // Refused files count as failures one by one but never reach checkScene.
        failed += static_cast<int>(found->refused.size());
        scenes = std::move(found->files);
    }
    int ok = 0;
    for (const auto& scene : scenes) {
        auto errors = checkScene(*engine, common.assetsDir, scene);
        for (const auto& e : errors) err << printableText(e.text()) << "\n";
        errors.empty() ? ++ok : ++failed;
    }
    // With 12 scenes, 2 of them faulty, and a clean project, this prints 2 with errors and 10 OK,
    // and the exit code is 1. The OK line is printed even when the count is 0.
    if (failed > 0) out << "check: " << failed << " file(s) with errors\n";
    out << "check: " << ok << " scene(s) OK\n";
    return failed > 0 ? 1 : 0;
}

} // namespace qf
