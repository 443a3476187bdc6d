#include "presentation/scene/ZFpsCounter.h"

#include <algorithm>
#include <string>

#include "engine/time/Time.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiResources.h"

namespace KelCommon::Utils {

void ZFpsCounter::OnFirstFrame() {
    _rect = {16.0f, 96.0f, 64.0f, 64.0f};
    _label.fontSize = 36.0f;
    _label.horizontal = engine::HorizontalAlign::Center;
    _label.vertical = engine::VerticalAlign::Middle;
    _label.wrap = false;
}

void ZFpsCounter::OnFrame() {
    const float dt = GetTime().UnscaledDeltaTime();
    _fps = dt > 0.0f ? static_cast<int>(1.0f / dt) : 0;
}

engine::Color ZFpsCounter::LabelColor() const {
    const float a = std::clamp((static_cast<float>(_fps) - 30.0f) / 30.0f, 0.0f, 1.0f);
    return {1.0f - a, a, 0.0f, 1.0f};
}

void ZFpsCounter::DrawOverlay(engine::QuadBatch& batch, glm::ivec2 screenSize) {
    engine::GlyphCache* glyphs = engine::UiResources::Shared().Glyphs();
    if (!glyphs) return;
    _label.SetText(std::to_string(_fps));
    _label.color = LabelColor();
    // One canvas unit per pixel, y up from the bottom-left, as labels draw.
    const float height = static_cast<float>(screenSize.y);
    const engine::UiDrawContext context{batch, 1.0f, height, nullptr, glyphs};
    const engine::UiRect rect{{_rect.x, height - _rect.y - _rect.w}, {_rect.z, _rect.w}};
    _label.Draw(context, rect, engine::UiMap{}, 1.0f);
}

}  // namespace KelCommon::Utils
