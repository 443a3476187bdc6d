/*
 * Translates between SDL's key names and KeyCode values, giving nullopt for an empty or unknown
 * name.
 */
#include "engine/input/KeyCodes.h"

#include <SDL.h>

namespace engine {

std::optional<KeyCode> KeyFromName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // SDL needs a terminated string, which a string_view does not promise.
    const std::string text(name);
    const SDL_Keycode key = SDL_GetKeyFromName(text.c_str());
    if (key == SDLK_UNKNOWN) return std::nullopt;
    return KeyCode(key);
}

std::string KeyName(KeyCode key) {
    return SDL_GetKeyName(SDL_Keycode(key));
}

}  // namespace engine
