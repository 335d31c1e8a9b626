/*
 * Serves routine frames from per-thread free lists, one for each 64-byte size class. Released
 * blocks go on the front of their list and allocate takes them from there, falling back to
 * operator new.
 */
#include "platform/time/RoutineFrames.h"

#include <array>
#include <new>

namespace qf::routine_frames {

namespace {

constexpr std::size_t classBytes = 64;
constexpr std::size_t classCount = 64; ///< frames up to 4 KiB are recycled; larger ones are not

#if defined(__SANITIZE_ADDRESS__)
constexpr bool recycling = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool recycling = false;
#else
constexpr bool recycling = true;
#endif
#else
constexpr bool recycling = true;
#endif

struct FreeBlock {
    FreeBlock* next;
};

thread_local std::array<FreeBlock*, classCount> freeBlocks{};

std::size_t sizeClass(std::size_t size) {
    // Rounds up: 64 bytes give class 1, 65 give class 2.
    return (size + classBytes - 1) / classBytes;
}

} // namespace

void* allocate(std::size_t size) {
    const std::size_t c = sizeClass(size);
    if (!recycling || c >= classCount) return ::operator new(size);
    if (FreeBlock* block = freeBlocks[c]) {
        freeBlocks[c] = block->next;
        return block;
    }
    // The block gets its class's full size, so any later frame of that class fits.
    return ::operator new(c* classBytes);
}

void release(void* frame, std::size_t size) noexcept {
    // The size must be the one given to allocate, as it alone picks the list.
    const std::size_t c = sizeClass(size);
    if (!recycling || c >= classCount) {
        ::operator delete(frame);
        return;
    }
    // The link is written over the dead frame's own first bytes.
    auto* block = static_cast<FreeBlock*>(frame);
    block->next = freeBlocks[c];
    freeBlocks[c] = block;
}

} // namespace qf::routine_frames
