#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Where the game's data lives: `chosen` if given (the --data flag), else $CABYARD_DATA, else the
// first "assets" folder found beside the program or up to three folders above it, else "assets".
std::filesystem::path FindDataFolder(std::string_view chosen = {});

}  // namespace engine
