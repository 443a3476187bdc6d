#pragma once

namespace engine {

class Driver;
class Input;

// Driver commands that play as a player would, through the world's input:
// stick, release, key, pointer, tap.
void RegisterInputCommands(Driver& driver, Input& input);

}  // namespace engine
