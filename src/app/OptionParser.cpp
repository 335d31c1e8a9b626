/*
 * Turns a verb's arguments into stored settings and leftover operands. Declarations are appended
 * to options_; parse walks the arguments once, looks an option up by its full name and hands it to
 * apply, which moves the shared index past the values it takes. Setters run during the walk, so
 * values met before an error or --help are already stored.
 */
#include "app/OptionParser.h"

#include <algorithm>

namespace qf {

OptionParser::OptionParser(std::string usageLine, std::string summary)
    : usageLine_(std::move(usageLine)), summary_(std::move(summary)) {}

void OptionParser::flag(std::string name, std::string help, bool& out) {
    options_.push_back({std::move(name), "", std::move(help), &out, {}, 0, {}});
}

void OptionParser::value(std::string name, std::string meta, std::string help, Setter set) {
    options_.push_back({std::move(name), std::move(meta), std::move(help), nullptr, std::move(set), 1, {}});
}

void OptionParser::values(std::string name, std::vector<std::string> metas, std::string help,
                          ManySetter set) {
    // Joined for the help and error texts: SECONDS, X and Y become "SECONDS X Y".
    std::string meta;
    for (const auto& m : metas) meta += (meta.empty() ? "" : " ") + m;
    options_.push_back(
        {std::move(name), std::move(meta), std::move(help), nullptr, {}, metas.size(), std::move(set)});
}

// The first declaration wins if two share a name. The pointer goes into options_, so it holds only
// until another option is declared.
const OptionParser::Option* OptionParser::find(std::string_view name) const {
    auto it = std::find_if(options_.begin(), options_.end(), [&](const Option& o) { return o.name == name; });
    return it == options_.end() ? nullptr : &*it;
}

OptionParser::Result OptionParser::parse(std::span<const std::string> args,
                                         std::vector<std::string>& operands) const {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // A lone "-" and an empty argument are operands. A negative number such as -5 reaches this
        // test only when apply has not already taken it as a value.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            operands.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") return {Outcome::Help, ""};
        std::optional<std::string_view> inlineValue;
        // Splits at the first '=', so --name=a=b carries the value a=b.
        if (auto eq = arg.find('='); eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const Option* option = find(arg);
        if (!option) return {Outcome::Error, "unknown option " + std::string(arg)};
        if (auto error = apply(*option, args, i, inlineValue)) return {Outcome::Error, *error};
    }
    return {};
}

std::optional<std::string> OptionParser::apply(const Option& option, std::span<const std::string> args,
                                               std::size_t& i,
                                               std::optional<std::string_view> inlineValue) const {
    if (option.flag) {
        if (inlineValue) return option.name + " takes no value";
        *option.flag = true;
        return std::nullopt;
    }
    if (option.setMany) {
        if (inlineValue)
            return option.name + " takes " + std::to_string(option.arity) + " values (" + option.meta + ")";
        // With 4 arguments and an arity of 2, an option at index 1 fits (1 + 2 = 3), while at
        // index 2 the sum is 4 and a value is missing.
        if (i + option.arity >= args.size()) return option.name + " needs " + option.meta;
        auto given = args.subspan(i + 1, option.arity);
        i += option.arity;
        if (auto reason = option.setMany(given)) return option.name + ": " + *reason;
        return std::nullopt;
    }
    if (!inlineValue) {
        if (i + 1 >= args.size()) return option.name + " needs a value (" + option.meta + ")";
        // The next argument is taken even if it starts with a dash.
        inlineValue = args[++i];
    }
    if (auto reason = option.set(*inlineValue)) return option.name + ": " + *reason;
    return std::nullopt;
}

std::string OptionParser::usage() const {
    std::string text = "usage: " + usageLine_ + "\n" + summary_ + "\n\noptions:\n";
    for (const Option& o : options_) {
        std::string left = "  " + o.name + (o.meta.empty() ? "" : " " + o.meta);
        // Short entries are padded to 28 columns; a longer one keeps two spaces before its help,
        // so 34 characters become 36.
        left.resize(std::max<std::size_t>(left.size() + 2, 28), ' ');
        text += left + o.help + "\n";
    }
    text += "  --help                    print this help\n";
    return text;
}

std::string OptionParser::shortUsage() const {
    return "usage: " + usageLine_ + "\n(--help lists the options)\n";
}

} // namespace qf
