#pragma once
// The values of the preference store and a batch of changes not yet on disk. The map looks keys up
// by string_view without building a string, so a read never allocates.
//
// A batch folds its changes as they come: a later write to a key replaces the earlier one, and a
// delete-all drops everything before it and marks the batch to clear the table first. Committing
// the batch therefore gives the same table as replaying every change in order.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace qf {

using PrefValue = std::variant<int, std::string>;

struct PrefKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using PrefMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

struct PrefBatch {
    bool clearFirst = false;
    PrefMap values;

    bool empty() const { return !clearFirst && values.empty(); }
    void set(std::string_view key, PrefValue value);
    void clear();
    /// Applies `later` on top of this batch, as if its changes came after this batch's.
    void append(PrefBatch later);
};

} // namespace qf
