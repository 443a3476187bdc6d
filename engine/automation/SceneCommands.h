#pragma once

namespace engine {

class Driver;
class World;

// Driver commands over the scene tree: find, transform, teleport.
void RegisterSceneCommands(Driver& driver, World& world);

}  // namespace engine
