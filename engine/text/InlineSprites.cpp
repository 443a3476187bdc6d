/*
 * Keeps named icons for use in text and paints the two built-in ones. Add stamps a sprite with an
 * id, Find looks it up by name, and Default builds one shared sheet that ties names to painters.
 * The painters place their shapes as fractions of the image's width and height, so they follow its
 * size, and lay outlines beneath fills.
 */
#include "engine/text/InlineSprites.h"

#include <atomic>

namespace engine {

namespace {

// Starts at 1, leaving 0 for a sprite that no sheet has taken in; atomic, so sheets filled on
// different threads still get distinct ids.
std::atomic<uint64_t> nextSpriteId{1};

constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f,
            alpha};
}

}  // namespace

// Pointers from Find go stale when this makes the vector grow, so fill a sheet before handing them
// out.
void InlineSpriteSheet::Add(InlineSprite sprite) {
    sprite.id = nextSpriteId++;
    _sprites.push_back(std::move(sprite));
}

const InlineSprite* InlineSpriteSheet::Find(std::string_view name) const {
    for (const auto& sprite : _sprites) {
        if (sprite.name == name) return &sprite;
    }
    return nullptr;
}

// Two notes, the back one peeking out above: dark outline, light face, an oval emblem.
void PaintCashIcon(IconPainter& p) {
    const float w = float(p.Width());
    const float h = float(p.Height());
    // Below about 14 pixels of height, 7% is less than one pixel and the outline would fade, hence
    // the minimum.
    const float line = std::max(1.0f, h * 0.07f);
    const Color outline = Hex(0x1E6B34);
    const glm::vec2 backMin{w * 0.16f, h * 0.12f};
    const glm::vec2 backMax{w * 0.97f, h * 0.70f};
    p.RoundedRect(backMin, backMax, h * 0.1f, outline, line * 0.5f);
    p.RoundedRect(backMin, backMax, h * 0.1f, Hex(0x57B86B));

    const glm::vec2 frontMin{w * 0.04f, h * 0.30f};
    const glm::vec2 frontMax{w * 0.86f, h * 0.90f};
    p.RoundedRect(frontMin, frontMax, h * 0.1f, outline, line);
    p.RoundedRect(frontMin, frontMax, h * 0.1f, Hex(0x7BDB8A));
    const glm::vec2 centre = (frontMin + frontMax) * 0.5f;
    const float r = (frontMax.y - frontMin.y) * 0.3f;
    p.Circle(centre, r, outline, line * 0.6f);
    p.Circle(centre, r, Hex(0xD8F7C9));
    p.Circle({frontMin.x + (frontMax.y - frontMin.y) * 0.22f, centre.y}, r * 0.28f, outline);
    p.Circle({frontMax.x - (frontMax.y - frontMin.y) * 0.22f, centre.y}, r * 0.28f, outline);
    // A vertical bar through the emblem reads as a currency mark at small sizes.
    p.RoundedRect({centre.x - line * 0.45f, centre.y - r * 0.75f},
                  {centre.x + line * 0.45f, centre.y + r * 0.75f}, line * 0.45f, outline);
}

// A chunky arrow pointing right, outlined so it reads on light and dark panels alike.
void PaintArrowIcon(IconPainter& p) {
    const float w = float(p.Width());
    const float h = float(p.Height());
    const float line = std::max(1.0f, h * 0.08f);
    const glm::vec2 head[3] = {{w * 0.50f, h * 0.14f}, {w * 0.94f, h * 0.50f}, {w * 0.50f, h * 0.86f}};
    const glm::vec2 shaftMin{w * 0.08f, h * 0.36f};
    const glm::vec2 shaftMax{w * 0.56f, h * 0.64f};
    const Color outline = Hex(0x1E6B34);
    p.RoundedRect(shaftMin, shaftMax, h * 0.05f, outline, line);
    // Both outlines come before both fills: the shaft runs into the head, and the fills cover the
    // outline where they join.
    p.ConvexPolygon(head, outline, line);
    p.RoundedRect(shaftMin, shaftMax, h * 0.05f, Hex(0x5FE06B));
    p.ConvexPolygon(head, Hex(0x5FE06B));
}

std::shared_ptr<const InlineSpriteSheet> InlineSpriteSheet::Default() {
    // Built on the first call, and only once even if threads race for it; callers share it as
    // const.
    static const std::shared_ptr<const InlineSpriteSheet> sheet = [] {
        auto made = std::make_shared<InlineSpriteSheet>();
        InlineSprite cash;
        cash.name = "cash";
        cash.height = 0.9f;
        cash.aspect = 1.3f;
        cash.descent = 0.1f;
        cash.paint = PaintCashIcon;
        made->Add(std::move(cash));
        InlineSprite arrow;
        arrow.name = "arrow";
        arrow.height = 0.8f;
        arrow.aspect = 1.1f;
        arrow.descent = 0.02f;
        arrow.paint = PaintArrowIcon;
        made->Add(std::move(arrow));
        return made;
    }();
    return sheet;
}

}  // namespace engine
