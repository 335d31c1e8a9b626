#pragma once
// One command of a scenario file as the parser found it: where it is (file and line), its name
// ("frames", or "expect text" for the checking commands) and its argument tokens. A token
// remembers whether it was written in quotes, so `none` and "none" can mean different things.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace qf {

struct ScenarioToken {
    std::string text;
    bool quoted = false;
    friend bool operator==(const ScenarioToken&, const ScenarioToken&) = default;
};

struct ScenarioCommand {
    std::string file;
    int line = 0;
    std::string name;
    std::vector<ScenarioToken> args;

    /// "FILE:LINE", the start of every message about this command.
    std::string where() const { return file + ":" + std::to_string(line); }
    /// The argument words from `first` on.
    std::span<const ScenarioToken> argsFrom(std::size_t first) const {
        return std::span<const ScenarioToken>(args).subspan(first);
    }
};

struct ScenarioScript {
    std::string file;             ///< as named on the command line
    std::filesystem::path folder; ///< relative scene paths resolve here first
    std::vector<ScenarioCommand> commands;
};

} // namespace qf
