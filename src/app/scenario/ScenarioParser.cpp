#include "app/scenario/ScenarioParser.h"

#include "platform/core/TextFile.h"
#include "platform/core/Utf8.h"

namespace qf {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// '#' opens a comment as a line's first word, or later as a word of its own ("# note"), so that
// "#2" steps and "#ff8800" colours stay words.
bool startsComment(std::string_view line, std::size_t i, bool firstWord) {
    if (line[i] != '#') return false;
    return firstWord || i + 1 >= line.size() || isBlank(line[i + 1]);
}

// Reads a quoted token starting at line[i] == '"'; leaves i after the closing quote.
std::optional<std::string> readQuoted(std::string_view line, std::size_t& i, std::string& out) {
    for (++i; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            ++i;
            if (i < line.size() && !isBlank(line[i]))
                return "text after a closing quote: " + std::string(line.substr(i));
            return std::nullopt;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= line.size()) break;
        if (line[i] != '"' && line[i] != '\\')
            return "unknown escape \\" + std::string(1, line[i]) + " (use \\\" or \\\\)";
        out += line[i];
    }
    return "unterminated quote";
}

} // namespace

std::optional<std::string> tokenizeLine(std::string_view line, std::vector<ScenarioToken>& tokens) {
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i >= line.size() || startsComment(line, i, tokens.empty())) return std::nullopt;
        ScenarioToken token;
        if (line[i] == '"') {
            token.quoted = true;
            if (auto error = readQuoted(line, i, token.text)) return error;
        } else {
            // Quotes inside a bare word are kept as written, so JSON like {"a":1} can be one word.
            std::size_t start = i;
            while (i < line.size() && !isBlank(line[i])) ++i;
            token.text = line.substr(start, i - start);
        }
        tokens.push_back(std::move(token));
    }
}

ScenarioParse parseScenario(std::string_view text, const std::string& file) {
    ScenarioParse parse;
    parse.script.file = file;
    parse.script.folder = std::filesystem::path(file).parent_path();
    // Editors that write a byte-order mark mean nothing by it.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        std::vector<ScenarioToken> tokens;
        auto fail = [&](const std::string& reason) {
            parse.error = file + ":" + std::to_string(lineNumber) + ": " + reason;
            return parse;
        };
        // Checked once here, so every word may go to JSON and to the terminal later.
        if (auto bad = invalidUtf8At(line))
            return fail("column " + std::to_string(*bad + 1) + ": the text is not UTF-8");
        if (auto error = tokenizeLine(line, tokens)) return fail(*error);
        if (tokens.empty()) continue;
        ScenarioCommand command{file, lineNumber, tokens[0].text, {}};
        if (tokens[0].quoted) return fail("a command name cannot be quoted");
        std::size_t first = 1;
        if (command.name == "expect") {
            if (tokens.size() < 2 || tokens[1].quoted)
                return fail("expect needs what to check (expect text ...)");
            command.name += " " + tokens[1].text;
            first = 2;
        }
        command.args.assign(tokens.begin() + static_cast<std::ptrdiff_t>(first), tokens.end());
        parse.script.commands.push_back(std::move(command));
    }
    return parse;
}

ScenarioParse readScenario(const std::filesystem::path& path) {
    TextFileRead read = readTextFile(path);
    if (!read.error.empty()) {
        ScenarioParse parse;
        parse.script.file = path.string();
        parse.error = path.string() + ": cannot read the scenario file";
        if (read.error != cannotOpenFile) *parse.error += ": " + read.error;
        return parse;
    }
    return parseScenario(read.text, path.string());
}

} // namespace qf
