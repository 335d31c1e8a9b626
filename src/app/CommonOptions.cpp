/*
 * Supplies the options the verbs share and turns them into an engine. addCommonOptions registers
 * handlers that write into a CommonOptions while the parser runs; locateAssets then settles the
 * assets folder, and makeEngine copies the outcome into an EngineConfig and installs the game. The
 * order matters: locateAssets reads assetsGiven, which is set during parsing, and makeEngine takes
 * whatever folders the options hold by then.
 */
#include "app/CommonOptions.h"

#include "app/EngineAssembly.h"
#include "app/OptionParser.h"
#include "app/TextValues.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"

#include <system_error>
#include <vector>

namespace qf {

// The handlers capture options by reference, so it must stay alive until parsing is over. Each
// returns nullopt to accept a value, or the message to show when it refuses one.
void addCommonOptions(OptionParser& parser, CommonOptions& options, bool storeInMemory) {
    parser.value("--assets", "DIR", "the assets folder (default: ./assets, else the one beside the program)",
                 [&options](std::string_view v) -> std::optional<std::string> {
                     if (v.empty()) return "the folder name is empty";
                     options.assetsDir = v;
                     options.assetsGiven = true;
                     return std::nullopt;
                 });
    parser.value("--data-dir", "DIR",
                 storeInMemory ? "the preference store's folder (default: none, the store stays in memory)"
                               : "the preference store's folder (default: $QUIETFOOT_DATA_DIR, else "
                                 "$XDG_DATA_HOME/quietfoot, else ~/.local/share/quietfoot)",
                 [&options](std::string_view v) -> std::optional<std::string> {
                     if (v.empty()) return "the folder name is empty";
                     options.dataDir = v;
                     return std::nullopt;
                 });
    parser.value("--seed", "N", "seed of the engine's random numbers (default: 0)",
                 [&options](std::string_view v) -> std::optional<std::string> {
                     auto seed = parseUnsigned(v);
                     if (!seed) return "expected a whole number of 0 or more, got \"" + std::string(v) + "\"";
                     options.seed = *seed;
                     return std::nullopt;
                 });
}

// An empty dataDir stands for "not given", which is why the --data-dir handler refuses an empty
// value. A verb that wants the store in memory skips this call.
void finishCommonOptions(CommonOptions& options) {
    if (options.dataDir.empty()) options.dataDir = defaultPrefsFolder();
}

std::filesystem::path programFolder() {
    std::error_code ec;
    // This link is provided by Linux. Where it cannot be read the result is empty, and
    // locateAssets tries only ./assets.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

std::optional<std::string> locateAssets(CommonOptions& options, const std::filesystem::path& program) {
    if (options.assetsGiven) return std::nullopt;
    std::vector<std::filesystem::path> candidates{"assets"};
    // For a program in /opt/q/build/release the last candidate becomes /opt/q/assets. The ".."
    // steps are resolved as text, without following symbolic links.
    if (!program.empty())
        for (const char* up : {"assets", "../assets", "../../assets"})
            candidates.push_back((program / up).lexically_normal());
    std::error_code ec;
    // The first match wins, so the order is the priority. A candidate that cannot be examined
    // counts as no match and the search goes on.
    for (const auto& dir : candidates) {
        if (std::filesystem::is_regular_file(dir / "project.json", ec)) {
            options.assetsDir = dir;
            return std::nullopt;
        }
    }
    std::string looked;
    for (const auto& dir : candidates) looked += "\n  " + dir.string();
    return "no assets folder (one holding project.json) in any of:" + looked +
           "\nrun from the project's folder, or pass --assets DIR";
}

std::unique_ptr<Engine> makeEngine(const CommonOptions& options, bool echoLog) {
    auto engine = std::make_unique<Engine>(EngineConfig{.assetsDir = options.assetsDir,
                                                        .dataDir = options.dataDir,
                                                        .seed = options.seed,
                                                        .echoLog = echoLog});
    installGame(*engine);
    return engine;
}

} // namespace qf
