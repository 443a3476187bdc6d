/*
 * Takes a window point to drawable pixels, then undoes the centred, aspect-keeping fit of the
 * frame and flips y.
 */
#include "engine/input/ScreenMapping.h"

#include <algorithm>

namespace engine {

glm::vec2 WindowToRenderPixels(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawable,
                               glm::ivec2 renderSize) {
    if (windowSize.x <= 0 || windowSize.y <= 0 || renderSize.x <= 0 || renderSize.y <= 0) return windowPoint;
    if (drawable.x <= 0 || drawable.y <= 0) drawable = windowSize;
    const glm::vec2 pixel = windowPoint * glm::vec2(drawable) / glm::vec2(windowSize);
    const float scale =
        std::min(float(drawable.x) / float(renderSize.x), float(drawable.y) / float(renderSize.y));
    const int shownWidth = int(float(renderSize.x) * scale);
    const int shownHeight = int(float(renderSize.y) * scale);
    // A 400x300 frame in a 1000x600 drawable gets scale 2, is shown 800 wide and has bars of 100.
    // Points on the bars are not clamped: pixel x 50 gives -25.
    const glm::vec2 offset{float((drawable.x - shownWidth) / 2), float((drawable.y - shownHeight) / 2)};
    const glm::vec2 fromTop = (pixel - offset) / scale;
    return {fromTop.x, float(renderSize.y) - fromTop.y};
}

}  // namespace engine
