/*
 * Copies small images into large shared texture pages and reports where each one landed.
 * TextureAtlas::Add pads the block, asks the last page's ShelfPacker for a corner, opens a new
 * page if there is none, and writes the pixels inside the padding. The constructor makes the first
 * page, so there is always a last one to ask. Space is handed out but not taken back.
 */
#include "engine/text/TextureAtlas.h"

#include <cassert>

#include "engine/render/Texture.h"

namespace engine {

std::optional<glm::ivec2> ShelfPacker::Allocate(int width, int height) {
    if (width <= 0 || height <= 0 || width > _width || height > _height) return std::nullopt;
    for (Shelf& shelf : _shelves) {
        // A row much taller than the block would waste its height; leave it to taller blocks.
        const bool fits = height <= shelf.height && height * 4 >= shelf.height * 3;
        // The first row that suits wins. A row 20 high takes blocks from 15 to 20 high, since 15 *
        // 4 = 20 * 3, while one of 14 has to look further or open its own row.
        if (fits && shelf.x + width <= _width) {
            const glm::ivec2 corner{shelf.x, shelf.y};
            shelf.x += width;
            return corner;
        }
    }
    if (_bottom + height > _height) return std::nullopt;
    // The new row is exactly as high as this block and starts with the block's width already used.
    _shelves.push_back({_bottom, height, width});
    const glm::ivec2 corner{0, _bottom};
    _bottom += height;
    return corner;
}

TextureAtlas::TextureAtlas(int pageSize) : _pageSize(pageSize) {
    AddPage();
}

TextureAtlas::~TextureAtlas() = default;

void TextureAtlas::AddPage() {
    // Made clear already: clearing it again would go over its 4 MB a second time.
    auto texture = std::make_unique<Texture>(_pageSize, _pageSize, TextureFormat::Rgba8);
    _pages.push_back({std::move(texture), ShelfPacker(_pageSize, _pageSize)});
}

std::optional<AtlasRegion> TextureAtlas::Add(int width, int height, const uint8_t* rgba, bool extrude) {
    // The gap is added on both sides, so blocks keep clear of the page border as well as of each
    // other.
    const int paddedWidth = width + 2 * kGap;
    const int paddedHeight = height + 2 * kGap;
    // Checked before a page is opened, since a block too large for an empty page would fail there
    // as well.
    if (width <= 0 || height <= 0 || paddedWidth > _pageSize || paddedHeight > _pageSize) return std::nullopt;
    // Only the newest page is tried; room left on earlier pages stays unused.
    std::optional<glm::ivec2> corner = _pages.back().packer.Allocate(paddedWidth, paddedHeight);
    if (!corner) {
        AddPage();
        corner = _pages.back().packer.Allocate(paddedWidth, paddedHeight);
        assert(corner);
    }
    Texture& texture = *_pages.back().texture;
    const int x = corner->x + kGap;
    const int y = corner->y + kGap;
    texture.Update(x, y, width, height, rgba);
    if (extrude) {
        // Repeat each edge column and row once into the gap (corners included).
        std::vector<uint8_t> line(size_t(std::max(width, height) + 2) * 4);
        auto pixel = [&](int px, int py) { return rgba + (size_t(py) * size_t(width) + size_t(px)) * 4; };
        for (int row = 0; row < height; ++row) {
            texture.Update(x - 1, y + row, 1, 1, pixel(0, row));
            texture.Update(x + width, y + row, 1, 1, pixel(width - 1, row));
        }
        // First the row above the block, then the one below. Each is built as left corner, full
        // edge row, right corner, hence width + 2 pixels.
        for (int edge = 0; edge < 2; ++edge) {
            const int sourceRow = edge == 0 ? 0 : height - 1;
            uint8_t* out = line.data();
            std::copy(pixel(0, sourceRow), pixel(0, sourceRow) + 4, out);
            std::copy(pixel(0, sourceRow), pixel(0, sourceRow) + size_t(width) * 4, out + 4);
            std::copy(pixel(width - 1, sourceRow), pixel(width - 1, sourceRow) + 4,
                      out + 4 + size_t(width) * 4);
            texture.Update(x - 1, edge == 0 ? y - 1 : y + height, width + 2, 1, out);
        }
    }
    AtlasRegion region;
    // Stays valid when _pages grows: the vector moves its unique_ptrs, not the textures they own.
    region.texture = &texture;
    region.page = PageCount() - 1;
    region.x = x;
    region.y = y;
    region.width = width;
    region.height = height;
    const float size = float(_pageSize);
    // Covers the block without its gap: a block 10 wide at x = 2 on a 1024 page runs from 2/1024
    // to 12/1024.
    region.uv = {float(x) / size, float(y) / size, float(x + width) / size, float(y + height) / size};
    return region;
}

}  // namespace engine
