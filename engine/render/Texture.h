#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class TextureFormat {
    Rgba8,  // four bytes a pixel, straight (not premultiplied) alpha
    Alpha8  // one byte a pixel, drawn as white with that alpha: glyph atlases, masks
};

enum class TextureFilter { Linear, Nearest };

// An image the renderer can draw, kept in memory and uploaded to the GPU on first use and
// after every change. Creating or changing one needs no graphics context, so the interface can
// build glyph atlases and canvases in headless runs too. Main thread only.
class Texture {
public:
    // All zeros (transparent black) to begin with.
    Texture(int width, int height, TextureFormat format, TextureFilter filter = TextureFilter::Linear);
    // Takes `pixels` as rows from the top, width × height × bytes-per-pixel bytes.
    Texture(int width, int height, TextureFormat format, std::vector<uint8_t> pixels,
            TextureFilter filter = TextureFilter::Linear);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Reads a PNG (or any image stb reads) as Rgba8; on failure logs an error naming the file
    // and returns null.
    static std::shared_ptr<Texture> Load(const std::string& path);

    int Width() const { return _width; }
    int Height() const { return _height; }
    glm::ivec2 Size() const { return {_width, _height}; }
    TextureFormat Format() const { return _format; }
    TextureFilter Filter() const { return _filter; }
    int BytesPerPixel() const { return _format == TextureFormat::Rgba8 ? 4 : 1; }

    // Copies a block of pixels (rows from the top, `width` × `height`, tightly packed) into the
    // image at (x, y) from the top-left corner. A block that does not fit is an assert.
    void Update(int x, int y, int width, int height, const uint8_t* pixels);
    // Fills the whole image with one value per channel (0 clears an atlas).
    void Fill(uint8_t value);

    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    // Process-unique, never reused: the renderer's GPU copies are keyed by it.
    uint64_t Id() const { return _id; }
    // Grows on every change, so the renderer knows when to upload again.
    uint64_t Version() const { return _version; }
    // The bands of rows [first, end) changed after `version`, top to bottom (none when nothing
    // changed): a copy made at that version needs only those rows again. Glyphs added to an
    // atlas's top and bottom shelves are two small bands, not the page between them.
    std::vector<std::pair<int, int>> RowBandsChangedSince(uint64_t version) const;

private:
    uint64_t _id;
    uint64_t _version = 1;
    int _width;
    int _height;
    TextureFormat _format;
    TextureFilter _filter;
    std::vector<uint8_t> _pixels;
    std::vector<uint64_t> _rowVersions;  // the version that last changed each row
};

}  // namespace engine
