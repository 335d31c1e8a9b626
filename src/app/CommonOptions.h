#pragma once
// The options every verb takes (--assets, --data-dir, --seed) and the engine they describe.
//
//   CommonOptions common;
//   addCommonOptions(parser, common);
//   ... parse ...
//   if (auto problem = locateAssets(common, programFolder())) ...;   // no assets folder found
//   auto engine = makeEngine(common, /*echoLog=*/true);   // every component type registered

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace qf {

class Engine;
class OptionParser;

struct CommonOptions {
    std::filesystem::path assetsDir = "assets";
    bool assetsGiven = false; ///< --assets was on the command line
    /// Empty until parsing ends; then the given folder or the default preference folder.
    std::filesystem::path dataDir;
    bool dataDirGiven = false; ///< --data-dir was on the command line: the package cache goes there too
    std::uint64_t seed = 0;
};

/// `storeInMemory`: without --data-dir the verb keeps the preference store in memory (its help says so).
void addCommonOptions(OptionParser& parser, CommonOptions& options, bool storeInMemory = false);
/// Fills in what the command line left out (the default data folder).
void finishCommonOptions(CommonOptions& options);

/// The folder of the running program ("" when it cannot be told).
std::filesystem::path programFolder();
/// Without --assets: ./assets when it holds project.json, else the first of PROGRAM/assets,
/// PROGRAM/../assets and PROGRAM/../../assets (the build tree's build/release/quietfoot) that
/// does. Returns what to tell the user when none does; --assets is taken as given.
std::optional<std::string> locateAssets(CommonOptions& options, const std::filesystem::path& program);

/// A new engine on those options with every component type of the game registered.
std::unique_ptr<Engine> makeEngine(const CommonOptions& options, bool echoLog);

} // namespace qf
