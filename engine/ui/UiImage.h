#pragma once

#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };

std::span<const std::pair<std::string_view, ImageType>> FieldEnumNames(ImageType);
std::span<const std::pair<std::string_view, FillMethod>> FieldEnumNames(FillMethod);

// A coloured rectangle, or a sprite tinted by `color`. Sliced draws a sprite's corners at their
// own size (a rounded panel of any size); Filled shows only `fillAmount` (0..1) of it, from the
// left (fillOrigin 0) or right (1) for Horizontal, from the bottom (0) or top (1) for Vertical
// — a progress bar. A sprite with borders stays sliced while filled.
class UiImage final : public Graphic {
public:
    SpriteHandle sprite;  // none: flat colour
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool preserveAspect = false;  // Simple: fit the sprite's shape inside the rectangle

    void Draw(const UiDrawContext& context, const UiRect& rect, const UiMap& map, float alpha) override;
};

}  // namespace engine
