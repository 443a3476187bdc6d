#pragma once

#include <cstdint>
#include <limits>

namespace Core::LevelLoader {
struct LevelEntry;
class ILevelLoader;
}  // namespace Core::LevelLoader

namespace Core::Game {

class ModelGame;

// The level entry of the game's CurLevel from `loader` (an entry with the defaults when there is
// no loader).
const LevelLoader::LevelEntry& CurrentLevelEntry(const LevelLoader::ILevelLoader* loader,
                                                 const ModelGame& game);

// One more of a saved counter; a damaged save holding the largest int stays there instead of
// wrapping to a negative number.
constexpr int32_t CountedOnce(int32_t value) {
    return value < std::numeric_limits<int32_t>::max() ? value + 1 : value;
}

}  // namespace Core::Game
