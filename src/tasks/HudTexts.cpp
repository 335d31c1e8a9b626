#include "tasks/HudTexts.h"

#include <cctype>

namespace qf {

namespace {
bool upper(char c) {
    return std::isupper(static_cast<unsigned char>(c)) != 0;
}
bool lower(char c) {
    return std::islower(static_cast<unsigned char>(c)) != 0;
}
} // namespace

std::string taskHeadline(std::string_view description) {
    const auto end = description.find_first_of(":;,.");
    std::string_view head = description.substr(0, end);
    while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
    return std::string(head);
}

std::string itemPhrase(std::string_view name) {
    std::string words;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '_' || c == '-' || c == ' ') {
            if (!words.empty() && words.back() != ' ') words += ' ';
            continue;
        }
        // A word starts at a capital after a small letter or a digit, or at the last capital of a
        // run that a small letter follows ("TVRemote": "tv remote").
        const bool startsWord =
            upper(c) && i > 0 && (!upper(name[i - 1]) || (i + 1 < name.size() && lower(name[i + 1])));
        if (startsWord && !words.empty() && words.back() != ' ') words += ' ';
        words += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    while (!words.empty() && words.back() == ' ') words.pop_back();
    return words.empty() ? words : "the " + words;
}

} // namespace qf
