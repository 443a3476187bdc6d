#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Driver;
}

namespace app {

// The driver's "status": where the game stands (level, coins, rating, drives), which scene the
// player is in ("town", "garage" or "none"), the player's object, and the dialog open now with its
// buttons, so a script outside the program can check a run and find what to touch.
void RegisterStatusCommand(engine::Driver& driver);

// Adds those fields to `status`.
void FillGameStatus(nlohmann::ordered_json& status);

}  // namespace app
