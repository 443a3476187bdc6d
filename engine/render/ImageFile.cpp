/*
 * Reads image files into tightly packed RGBA rows and writes such rows as PNG, with stb doing the
 * coding. Both functions report failure through their result and a reason in `error`, and
 * ReadImage leaves `image` untouched when it fails.
 */
#include "engine/render/ImageFile.h"

#include <cerrno>
#include <cstring>

// Static implementations: other files may include stb for their own use without clashing.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
// stb's own code, not ours to keep free of the optimiser's warnings.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

bool ReadImage(const std::string& path, Image& image, std::string& error) {
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb expand any image to four channels; `channels` receives the file's own
    // count and is not used.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        error = std::string("cannot read image: ") + stbi_failure_reason();
        return false;
    }
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

bool WritePng(const std::string& path, const Image& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        error = "image has no pixels";
        return false;
    }
    // stb reports only success or failure, so errno is cleared first to keep an older error out of
    // the message.
    errno = 0;
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        error = std::string("cannot write PNG") + (errno ? std::string(": ") + std::strerror(errno) : "");
        return false;
    }
    return true;
}

}  // namespace engine
