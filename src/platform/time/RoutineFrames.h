#pragma once
// RoutineFrames: where routine frames live. A routine's frame is recycled when it ends, so the
// frames of the routines an NPC starts again and again (a chase, an attack, a turn) come from
// blocks freed before, and a steady game allocates nothing for them. Blocks are kept per size
// class for each thread; under the address sanitizer every frame is a fresh allocation instead,
// so that a use after the end is still caught.

#include <cstddef>

namespace qf::routine_frames {

void* allocate(std::size_t size);
void release(void* frame, std::size_t size) noexcept;

} // namespace qf::routine_frames
