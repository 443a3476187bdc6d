#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The named layers of a world (index 0..31 → name) and which pairs of layers collide.
// Layer 0 is "Default"; the game names the others in its data (for example "Environment").
// Physics reads the collision matrix; cameras and ray casts use masks (bit i = layer i).
class LayerTable {
public:
    static constexpr int kCount = 32;

    LayerTable();

    // -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    // Empty for an unnamed index or one out of range.
    const std::string& LayerName(int layer) const;
    // Renames a layer; false for an index out of range or a name another layer already has.
    bool SetLayerName(int layer, std::string name);

    // A mask of the named layers; unknown names add nothing.
    std::uint32_t Mask(std::initializer_list<std::string_view> names) const;
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

    // Every pair collides until told otherwise. Symmetric.
    bool Collide(int a, int b) const;
    void SetCollide(int a, int b, bool collide);
    // The layers that `layer` collides with, as a mask.
    std::uint32_t CollisionMask(int layer) const;

private:
    std::array<std::string, kCount> _names;
    std::array<std::uint32_t, kCount> _collides;
};

}  // namespace engine
