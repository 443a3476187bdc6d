/*
 * Looks up the entry for the game's current level through the loader, falling back to a default
 * one.
 */
#include "game/states/CurrentLevel.h"

#include "core/interfaces/ILevelLoader.h"
#include "economy/data/LevelEntry.h"
#include "game/ModelGame.h"

namespace Core::Game {

const LevelLoader::LevelEntry& CurrentLevelEntry(const LevelLoader::ILevelLoader* loader,
                                                 const ModelGame& game) {
    // Static, so the returned reference outlives the call.
    static const LevelLoader::LevelEntry kDefaults;
    return loader ? loader->CurLevel(game.CurLevel().Value()) : kDefaults;
}

}  // namespace Core::Game
