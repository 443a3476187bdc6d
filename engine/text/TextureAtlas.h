#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/QuadBatch.h"

namespace engine {

class Texture;

// Packs rectangles into one page in rows ("shelves"): each goes into the first row tall enough
// and not much taller, or opens a new row below. Good for glyphs, whose heights cluster.
class ShelfPacker {
public:
    ShelfPacker(int width, int height) : _width(width), _height(height) {}
    // Top-left corner of a free width × height block, or nothing when the page is full.
    std::optional<glm::ivec2> Allocate(int width, int height);
    int UsedHeight() const { return _bottom; }

private:
    struct Shelf {
        int y, height, x;
    };
    int _width;
    int _height;
    int _bottom = 0;
    std::vector<Shelf> _shelves;
};

// Where a block went: its page and its texture coordinates.
struct AtlasRegion {
    const Texture* texture = nullptr;
    int page = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    UvRect uv;
};

// RGBA pages that glyphs, inline icons and interface sprites share, so a canvas draws from one
// texture. Blocks are copied into the CPU image; the renderer uploads a page when it changed.
// A full page opens another; nothing is ever moved, so regions stay valid for the atlas's life.
class TextureAtlas {
public:
    explicit TextureAtlas(int pageSize = 1024);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Copies a block of width × height RGBA pixels (rows from the top) in. With `extrude` the
    // block's edge pixels are repeated into the gap around it, so a stretched sprite sampled
    // right at its edge does not pick up its neighbours. Null for a block larger than a page.
    std::optional<AtlasRegion> Add(int width, int height, const uint8_t* rgba, bool extrude = false);

    int PageSize() const { return _pageSize; }
    int PageCount() const { return int(_pages.size()); }
    const Texture& Page(int index) const { return *_pages[size_t(index)].texture; }

private:
    struct PageSlot {
        std::unique_ptr<Texture> texture;
        ShelfPacker packer;
    };
    static constexpr int kGap = 2;  // pixels between blocks

    void AddPage();

    int _pageSize;
    std::vector<PageSlot> _pages;
};

}  // namespace engine
