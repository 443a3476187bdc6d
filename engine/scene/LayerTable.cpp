/*
 * Holds a name and a 32-bit collision row for each layer. Lookups go through a range check or a
 * linear name search, and bad input gives a neutral answer instead of an error.
 */
#include "engine/scene/LayerTable.h"

namespace engine {

namespace {
bool InRange(int layer) {
    return layer >= 0 && layer < LayerTable::kCount;
}
const std::string kNoName;
}  // namespace

LayerTable::LayerTable() {
    _names[0] = "Default";
    _collides.fill(kAllLayers);
}

int LayerTable::NameToLayer(std::string_view name) const {
    // Unnamed layers store empty strings, so an empty name would otherwise match the first of
    // them, and SetLayerName could not clear a second name.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (_names[i] == name) return i;
    }
    return -1;
}

const std::string& LayerTable::LayerName(int layer) const {
    return InRange(layer) ? _names[layer] : kNoName;
}

bool LayerTable::SetLayerName(int layer, std::string name) {
    if (!InRange(layer)) return false;
    int existing = NameToLayer(name);
    if (existing >= 0 && existing != layer) return false;
    _names[layer] = std::move(name);
    return true;
}

std::uint32_t LayerTable::Mask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // Layers 0 and 3 give 1 | 8 = 9. A shift by -1 would be undefined, hence the test.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

bool LayerTable::Collide(int a, int b) const {
    if (!InRange(a) || !InRange(b)) return false;
    return (_collides[a] >> b) & 1u;
}

void LayerTable::SetCollide(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) return;
    if (collide) {
        // Both rows change together to keep the matrix symmetric: for 1 and 3, bit 3 of row 1 and
        // bit 1 of row 3.
        _collides[a] |= 1u << b;
        _collides[b] |= 1u << a;
    } else {
        _collides[a] &= ~(1u << b);
        _collides[b] &= ~(1u << a);
    }
}

std::uint32_t LayerTable::CollisionMask(int layer) const {
    return InRange(layer) ? _collides[layer] : 0u;
}

}  // namespace engine
