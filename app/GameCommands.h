#pragma once

#include <string>

namespace engine {
class Driver;
class World;
}  // namespace engine

namespace app {

// The game state's short name ("SGameCityPlay"), or "none" when no game runs (the sandbox).
std::string GameStateName();

// Driver commands that read the game back:
//   {"cmd":"state"}                          the game's state and level
//   {"cmd":"state","path":"Player"}          also the state of that object's machine
//   {"cmd":"observable","path":"GarageHud","name":"Visible"}
//                                            the value its host model publishes under the name
void RegisterGameCommands(engine::Driver& driver, engine::World& world);

}  // namespace app
