#pragma once

#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/QuadBatch.h"
#include "engine/text/TextLayout.h"

namespace engine {

// Draws rich text straight into a batch, in pixels (y down from the top-left, as the batch
// counts): for immediate overlays such as a frame-rate counter, which have no canvas. Parses
// and lays out on every call, so keep it to short texts. False when there is no font.
bool DrawScreenText(QuadBatch& batch, std::string_view markup, const PixelRect& rect, float pixelSize,
                    Color color, HorizontalAlign horizontal = HorizontalAlign::Left,
                    VerticalAlign vertical = VerticalAlign::Top);

}  // namespace engine
