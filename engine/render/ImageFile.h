#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Pixels as rows from the top, four bytes a pixel.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Reads any image stb reads (PNG first of all) as RGBA; false with a reason on failure.
bool ReadImage(const std::string& path, Image& image, std::string& error);
// Writes a PNG; false with a reason on failure.
bool WritePng(const std::string& path, const Image& image, std::string& error);

}  // namespace engine
