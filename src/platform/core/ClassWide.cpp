/*
 * Hands out process-wide field numbers and grows a store's slot array to fit them.
 */
#include "platform/core/ClassWide.h"

#include <atomic>

namespace qf {

std::size_t ClassWideStore::newIndex() {
    static std::atomic<std::size_t> counter{0};
    return counter++;
}

ClassWideStore::Slot& ClassWideStore::slot(std::size_t index) {
    if (index >= count_) {
        // Index 70 in an empty store allocates 134 slots; values keep their addresses, as only the
        // shared pointers move.
        std::size_t count = index + 64;
        auto grown = std::make_unique<Slot[]>(count);
        for (std::size_t i = 0; i < count_; ++i) grown[i] = std::move(slots_[i]);
        slots_ = std::move(grown);
        count_ = count;
    }
    return slots_[index];
}

} // namespace qf
