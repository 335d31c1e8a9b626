#pragma once
// The options every verb takes (--assets, --data-dir, --seed) and the engine they describe.
//
//   CommonOptions common;
//   addCommonOptions(parser, common);
//   ... parse ...
//   auto engine = makeEngine(common, /*echoLog=*/true);   // every component type registered

#include <cstdint>
#include <filesystem>
#include <memory>

namespace qf {

class Engine;
class OptionParser;

struct CommonOptions {
    std::filesystem::path assetsDir = "assets";
    /// Empty until parsing ends; then the given folder or the default preference folder.
    std::filesystem::path dataDir;
    std::uint64_t seed = 0;
};

/// `storeInMemory`: without --data-dir the verb keeps the preference store in memory (its help says so).
void addCommonOptions(OptionParser& parser, CommonOptions& options, bool storeInMemory = false);
/// Fills in what the command line left out (the default data folder).
void finishCommonOptions(CommonOptions& options);

/// A new engine on those options with every component type of the game registered.
std::unique_ptr<Engine> makeEngine(const CommonOptions& options, bool echoLog);

} // namespace qf
