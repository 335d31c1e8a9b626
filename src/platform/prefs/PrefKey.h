#pragma once
// Builds the indexed preference keys of the game: a prefix, the decimal text of an index (a minus
// sign when negative, no leading zeros) and an optional suffix, e.g. prefKey("Level", 2, "Stars")
// gives "Level2Stars". The index is wide so that "one past" an int index needs no wrap.

#include <string>
#include <string_view>

namespace qf {

inline std::string prefKey(std::string_view prefix, long long index, std::string_view suffix = {}) {
    std::string key(prefix);
    key += std::to_string(index);
    key += suffix;
    return key;
}

} // namespace qf
