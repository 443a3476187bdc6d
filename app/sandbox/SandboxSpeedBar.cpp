#include "app/sandbox/SandboxSpeedBar.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/ui/UiImage.h"

namespace app {

void SandboxSpeedBar::OnFrame() {
    if (!body || !fill || fullSpeed <= 0.0f) return;
    fill->fillAmount = std::clamp(glm::length(body->Velocity()) / fullSpeed, 0.0f, 1.0f);
}

}  // namespace app
