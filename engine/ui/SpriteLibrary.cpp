/*
 * Hands out sprites by name and keeps each one it makes, so a name is painted or read from disk
 * once. BuiltIn and Find look in the map first; on a miss Paint draws a built-in shape, or Find
 * decodes a PNG. Both routes end in Add, which places the pixels in the atlas and records the
 * sprite. A failure is not recorded, so asking again tries again.
 */
#include "engine/ui/SpriteLibrary.h"

#include <array>
#include <cassert>
#include <vector>

#include "engine/render/ImageFile.h"
#include "engine/text/IconPainter.h"
#include "engine/text/InlineSprites.h"
#include "engine/text/TextureAtlas.h"

namespace engine {

namespace {

// Keep this in step with Paint: Find returns Paint's result for these names as it is, so a name
// without a branch there would give null with no reason in error.
constexpr std::array<std::string_view, 8> kBuiltIn = {"white",  "rounded", "rounded_small", "pill",
                                                      "circle", "ring",    "cash",          "arrow"};

std::vector<uint8_t> RoundedPanel(int size, float radius) {
    IconPainter painter(size, size);
    painter.RoundedRect({0, 0}, {float(size), float(size)}, radius, Color::White());
    return painter.ToRgba();
}

}  // namespace

bool SpriteLibrary::IsBuiltIn(std::string_view name) const {
    for (std::string_view known : kBuiltIn) {
        if (known == name) return true;
    }
    return false;
}

SpriteHandle SpriteLibrary::Add(std::string name, int width, int height, const uint8_t* rgba,
                                glm::vec4 border) {
    auto region = _atlas.Add(width, height, rgba, /*extrude=*/true);
    if (!region) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->region = *region;
    sprite->size = {float(width), float(height)};
    sprite->border = border;
    // The name is moved only here, after the sprite has taken its copy.
    _sprites[std::move(name)] = sprite;
    return sprite;
}

// White shapes, so an image's colour gives them any tint.
SpriteHandle SpriteLibrary::Paint(std::string_view name) {
    const std::string key(name);
    if (name == "white") {
        const std::vector<uint8_t> white(4 * 4 * 4, 255);
        return Add(key, 4, 4, white.data(), glm::vec4(0));
    }
    // For the two rounded panels the border exceeds the corner radius, so the curve stays out of
    // the stretched part: 28 on each side of 64 leaves 8 pixels to stretch. The pill, all curve,
    // keeps 47 and leaves 2.
    if (name == "rounded") return Add(key, 64, 64, RoundedPanel(64, 24).data(), glm::vec4(28));
    if (name == "rounded_small") return Add(key, 32, 32, RoundedPanel(32, 12).data(), glm::vec4(14));
    if (name == "pill") return Add(key, 96, 96, RoundedPanel(96, 48).data(), glm::vec4(47));
    if (name == "circle" || name == "ring") {
        IconPainter painter(128, 128);
        if (name == "circle") {
            painter.Circle({64, 64}, 63, Color::White());
        } else {
            painter.Ring({64, 64}, 58, 10, Color::White());
        }
        return Add(key, 128, 128, painter.ToRgba().data(), glm::vec4(0));
    }
    if (name == "cash" || name == "arrow") {
        const InlineSprite* icon = InlineSpriteSheet::Default()->Find(name);
        assert(icon);
        const int height = 96;
        // Truncated to whole pixels: an aspect of 1.28 gives 122 from 122.88.
        const int width = int(float(height) * icon->aspect);
        IconPainter painter(width, height);
        icon->paint(painter);
        return Add(key, width, height, painter.ToRgba().data(), glm::vec4(0));
    }
    return nullptr;
}

SpriteHandle SpriteLibrary::BuiltIn(std::string_view name) {
    auto found = _sprites.find(name);
    if (found != _sprites.end()) return found->second;
    SpriteHandle sprite = Paint(name);
    assert(sprite && "not a built-in sprite");
    return sprite;
}

SpriteHandle SpriteLibrary::Find(std::string_view name, const std::filesystem::path& dataFolder,
                                 std::string& error) {
    auto found = _sprites.find(name);
    if (found != _sprites.end()) return found->second;
    if (IsBuiltIn(name)) return Paint(name);
    const std::filesystem::path file = dataFolder / (std::string(name) + ".png");
    Image image;
    if (!ReadImage(file.string(), image, error)) {
        // The right-hand side is built in full before the assignment, so whatever ReadImage left
        // in error ends the new message.
        error = "sprite \"" + std::string(name) + "\" is not built in and " + file.string() + " " + error;
        return nullptr;
    }
    SpriteHandle sprite = Add(std::string(name), image.width, image.height, image.rgba.data(), glm::vec4(0));
    if (!sprite)
        error = "sprite \"" + std::string(name) + "\" (" + file.string() + ") is too large for the atlas";
    return sprite;
}

}  // namespace engine
