#pragma once

namespace Core::Game {

class ModelGame;
}  // namespace Core::Game

namespace Core::LevelLoader {
class ModelLevelLoader;
}

namespace Core::Game {

// Initialises the device vibration, then makes the game's global models once at start-up and
// registers them, in this order: garage model (IGarage), idle game (IIdleGame), level loader
// (ILevelLoader), balance (IBalance), rating (IRating), compass (ICompass), and the game model
// (IGame, then IModel), whose construction starts the game. Call it after the boot scene's
// components have come alive (the splash screen must be registered), with the program's
// preference store installed and its world current.
class Initializer {
public:
    static void InstallModules();

    // Whether the models exist; the game model, for the program and for tests.
    static bool Installed();
    static ModelGame* Game();
    static const LevelLoader::ModelLevelLoader* Levels();

    // Releases and destroys the models, newest first. The program never needs it (the models live
    // for the run); tests and restarts inside one process do.
    static void UninstallModules();
};

}  // namespace Core::Game
