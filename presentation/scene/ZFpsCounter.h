#pragma once

#include <glm/vec4.hpp>
#include "engine/math/Color.h"
#include "engine/render/RenderHooks.h"
#include "engine/scene/Component.h"

namespace KelCommon::Utils {

// The frame rate in a corner of the screen, red at 30 frames per second or less, green at 60
// or more, drawn straight into the overlay rather than through a canvas.
class ZFpsCounter final : public engine::Component, public engine::OverlayDrawer {
public:
    int _fps = 0;
    // x, y, width, height in screen pixels from the top-left corner.
    glm::vec4 _rect{0.0f};

    engine::Color LabelColor() const;

    int OverlayOrder() const override { return 1'000'000; }  // over every canvas
    void DrawOverlay(engine::QuadBatch& batch, glm::ivec2 screenSize) override;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace KelCommon::Utils
