#pragma once

namespace engine {
class Driver;
class Input;
class World;
}  // namespace engine

namespace app {

class FrameTimes;

// Every driver command of the game but the screenshot (which needs the program's renderer):
// the clock, the player's inputs, the scene, the interface, the save and the game's own state.
// The driver takes its lines from anywhere: the program feeds it stdin or a script file.
void RegisterDriverCommands(engine::Driver& driver, engine::World& world, engine::Input& input,
                            FrameTimes& times);

}  // namespace app
