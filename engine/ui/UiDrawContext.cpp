/*
 * Fills a canvas rectangle with flat colour, using the white texel's texture when there is one.
 */
#include "engine/ui/UiDrawContext.h"

#include "engine/ui/Sprite.h"

namespace engine {

void UiDrawContext::Fill(const UiRect& rect, Color color) const {
    if (white) {
        batch.DrawQuad(ToPixels(rect), white->region.uv, white->region.texture, color);
    } else {
        batch.DrawQuad(ToPixels(rect), color);
    }
}

}  // namespace engine
