#pragma once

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

}  // namespace Core::Game
