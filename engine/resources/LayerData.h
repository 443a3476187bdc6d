#pragma once

#include <string_view>

namespace engine {

class LayerTable;
class ResourceStore;

// Names the world's layers and sets its collision matrix from a data file, for example
// assets/layers.json:
//   {"layers": {"Environment": 8, "Player": 9, "UI": 5},
//    "ignoreCollisions": [["Player", "UI"]]}
// Layer 0 stays "Default". On any error nothing changes, the errors (file and place) are logged
// and the result is false.
bool LoadLayerTable(ResourceStore& store, std::string_view name, LayerTable& layers);

}  // namespace engine
