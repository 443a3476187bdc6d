/*
 * Shows a body's speed as the fill of an image.
 */
#include "app/sandbox/SandboxSpeedBar.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/ui/UiImage.h"

namespace app {

void SandboxSpeedBar::OnFrame() {
    engine::Rigidbody* car = body.Get();
    engine::UiImage* bar = fill.Get();
    if (!car || !bar || fullSpeed <= 0.0f) return;
    // At 10 m/s with fullSpeed 20 the bar is half full; faster than fullSpeed stays at 1.
    bar->fillAmount = std::clamp(glm::length(car->Velocity()) / fullSpeed, 0.0f, 1.0f);
}

}  // namespace app
