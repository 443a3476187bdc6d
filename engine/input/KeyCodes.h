#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A key as SDL names it (SDL_Keycode): the character it types, or a special key.
using KeyCode = int32_t;

// "A", "Space", "Escape", "Left", "Return", ... (SDL's key names, any case); nothing for a name
// SDL does not know. Data files list keys by these names.
std::optional<KeyCode> KeyFromName(std::string_view name);
std::string KeyName(KeyCode key);

}  // namespace engine
