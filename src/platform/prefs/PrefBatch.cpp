/*
 * Folds preference changes into one pending batch, in which the latest change to a key wins.
 */
#include "platform/prefs/PrefBatch.h"

#include <utility>

namespace qf {

void PrefBatch::set(std::string_view key, PrefValue value) {
    auto it = values.find(key);
    if (it != values.end()) {
        it->second = std::move(value);
    } else {
        values.emplace(std::string(key), std::move(value));
    }
}

void PrefBatch::clear() {
    values.clear();
    clearFirst = true;
}

void PrefBatch::append(PrefBatch later) {
    // A later clear wipes what was here; otherwise this batch keeps its own clearFirst.
    if (later.clearFirst) {
        *this = std::move(later);
        return;
    }
    for (auto& [key, value] : later.values) values.insert_or_assign(key, std::move(value));
}

} // namespace qf
