/*
 * Derives a frame rate from the unscaled length of the latest frame and draws it as overlay text.
 * Nothing is averaged, so the number can jump from frame to frame.
 */
#include "presentation/scene/ZFpsCounter.h"

#include <algorithm>
#include <string>

#include "engine/time/Time.h"
#include "engine/ui/ScreenText.h"

namespace KelCommon::Utils {

void ZFpsCounter::OnFirstFrame() {
    _rect = {16.0f, 96.0f, 64.0f, 64.0f};
}

void ZFpsCounter::OnFrame() {
    const float dt = GetTime().UnscaledDeltaTime();
    // A step of 0.016 s gives 62.5, cut to 62; a zero step gives 0 instead of a division by zero.
    _fps = dt > 0.0f ? static_cast<int>(1.0f / dt) : 0;
}

engine::Color ZFpsCounter::LabelColor() const {
    // At 45 frames per second a is 0.5, an even mix of red and green.
    const float a = std::clamp((static_cast<float>(_fps) - 30.0f) / 30.0f, 0.0f, 1.0f);
    return {1.0f - a, a, 0.0f, 1.0f};
}

void ZFpsCounter::DrawOverlay(engine::QuadBatch& batch, glm::ivec2) {
    engine::DrawScreenText(batch, std::to_string(_fps), {_rect.x, _rect.y, _rect.z, _rect.w}, 36.0f,
                           LabelColor(), engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
}

}  // namespace KelCommon::Utils
