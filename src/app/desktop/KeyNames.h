#pragma once
// Whether SDL knows a key by this name ("W", "Escape", "Left Shift"), as --key-at names keys.
// Reads SDL's own table of names, so it needs no window and no SDL_Init.

#include <string>

namespace qf {

bool sdlKnowsKey(const std::string& name);

} // namespace qf
