/*
 * Keeps an image's pixels in memory with a version for each row, so that whoever holds a copy can
 * tell which rows to fetch again. Update and Fill write the pixels, raise the image's version and
 * stamp the touched rows with it. RowBandsChangedSince compares those stamps with the version a
 * copy was made at.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/render/ImageFile.h"

namespace engine {

namespace {
uint64_t NextTextureId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

Texture::Texture(int width, int height, TextureFormat format, TextureFilter filter)
    : _id(NextTextureId()), _width(width), _height(height), _format(format), _filter(filter) {
    assert(width > 0 && height > 0);
    _pixels.assign(static_cast<size_t>(width) * height * BytesPerPixel(), 0);
    // Rows start at version 1, so asking for changes since 0 gives the whole image as one band.
    _rowVersions.assign(static_cast<size_t>(height), _version);
}

Texture::Texture(int width, int height, TextureFormat format, std::vector<uint8_t> pixels,
                 TextureFilter filter)
    : _id(NextTextureId()),
      _width(width),
      _height(height),
      _format(format),
      _filter(filter),
      _pixels(std::move(pixels)) {
    assert(width > 0 && height > 0);
    assert(_pixels.size() == static_cast<size_t>(width) * height * BytesPerPixel());
    _rowVersions.assign(static_cast<size_t>(height), _version);
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    Image image;
    std::string error;
    if (!ReadImage(path, image, error)) {
        Log::Error("Texture " + path + ": " + error);
        return nullptr;
    }
    return std::make_shared<Texture>(image.width, image.height, TextureFormat::Rgba8, std::move(image.rgba));
}

void Texture::Update(int x, int y, int width, int height, const uint8_t* pixels) {
    assert(x >= 0 && y >= 0 && width >= 0 && height >= 0);
    assert(x + width <= _width && y + height <= _height);
    const size_t bpp = static_cast<size_t>(BytesPerPixel());
    const size_t rowBytes = static_cast<size_t>(width) * bpp;
    for (int row = 0; row < height; ++row) {
        // The stride is the image's width, not the block's: in an Alpha8 image 8 wide, the second
        // row of a block at (2, 3) starts at byte (3 + 1) * 8 + 2 = 34.
        uint8_t* target = _pixels.data() + ((static_cast<size_t>(y) + row) * _width + x) * bpp;
        std::memcpy(target, pixels + row * rowBytes, rowBytes);
    }
    // Raised before stamping: rows stamped with the old number would look unchanged to a copy made
    // at it.
    ++_version;
    std::fill_n(_rowVersions.begin() + y, height, _version);
}

void Texture::Fill(uint8_t value) {
    std::memset(_pixels.data(), value, _pixels.size());
    ++_version;
    std::fill(_rowVersions.begin(), _rowVersions.end(), _version);
}

std::vector<std::pair<int, int>> Texture::RowBandsChangedSince(uint64_t version) const {
    std::vector<std::pair<int, int>> bands;
    for (int row = 0; row < _height; ++row) {
        // With rows at versions 2, 2, 1, 3, asking since 1 gives [0, 2) and [3, 4).
        if (_rowVersions[size_t(row)] <= version) continue;
        if (!bands.empty() && bands.back().second == row) {
            bands.back().second = row + 1;
        } else {
            bands.push_back({row, row + 1});
        }
    }
    return bands;
}

}  // namespace engine
