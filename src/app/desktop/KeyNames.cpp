/*
 * Looks the name up among SDL's scancodes; an unlisted one gives false.
 */
#include "app/desktop/KeyNames.h"

#include <SDL.h>

namespace qf {

bool sdlKnowsKey(const std::string& name) {
    return SDL_GetScancodeFromName(name.c_str()) != SDL_SCANCODE_UNKNOWN;
}

} // namespace qf
