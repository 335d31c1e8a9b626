#pragma once
// OptionParser: the options of one verb of the program. A verb declares its flags and valued
// options, each with the setter that checks and stores the value, then parses its arguments;
// `--name VALUE` and `--name=VALUE` are both accepted, options and operands may mix, and `--`
// ends the options. An option of several values takes them as the arguments that follow it
// (`--click-at 2 640 360`). `--help` is always known.
//
//   OptionParser options("quietfoot sim [OPTIONS] FILE...", "Runs scenario files headless.");
//   options.flag("--verbose", "echo the engine log", verbose);
//   auto outcome = options.parse(args, files);

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

class OptionParser {
public:
    /// Checks and stores an option's value; returns the reason when the value is not acceptable.
    using Setter = std::function<std::optional<std::string>(std::string_view value)>;
    using ManySetter = std::function<std::optional<std::string>(std::span<const std::string> values)>;

    enum class Outcome { Run, Help, Error };
    struct Result {
        Outcome outcome = Outcome::Run;
        std::string error; ///< set for Outcome::Error
    };

    OptionParser(std::string usageLine, std::string summary);

    void flag(std::string name, std::string help, bool& out);
    void value(std::string name, std::string meta, std::string help, Setter set);
    /// An option followed by one argument per entry of `metas`.
    void values(std::string name, std::vector<std::string> metas, std::string help, ManySetter set);

    /// Fills `operands` with the arguments that are not options.
    Result parse(std::span<const std::string> args, std::vector<std::string>& operands) const;
    /// The whole help: the usage line, the summary and every option.
    std::string usage() const;
    /// What a command line mistake prints after its one-line reason: the usage line and where the
    /// options are told.
    std::string shortUsage() const;

private:
    struct Option {
        std::string name;
        std::string meta; ///< empty for a flag
        std::string help;
        bool* flag = nullptr;
        Setter set;
        std::size_t arity = 1; ///< values after the name; 0 for a flag
        ManySetter setMany;    ///< set for options of several values
    };
    const Option* find(std::string_view name) const;
    std::optional<std::string> apply(const Option& option, std::span<const std::string> args, std::size_t& i,
                                     std::optional<std::string_view> inlineValue) const;

    std::string usageLine_;
    std::string summary_;
    std::vector<Option> options_;
};

} // namespace qf
