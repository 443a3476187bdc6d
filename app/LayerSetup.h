#pragma once

#include <filesystem>

namespace engine {
class LayerTable;
}

namespace app {

// Names the world's layers and sets which pairs collide, from `layers.json` in the data folder.
// A missing or broken file is logged with its place and leaves the table as it was.
bool LoadLayerTable(const std::filesystem::path& file, engine::LayerTable& layers);

}  // namespace app
