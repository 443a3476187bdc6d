#pragma once

#include "engine/base/Trackable.h"
#include "engine/scene/Component.h"

namespace engine {
class Rigidbody;
class UiImage;
}  // namespace engine

namespace app {

// The sandbox HUD's speed bar: fills with the car's speed.
class SandboxSpeedBar final : public engine::Component {
public:
    engine::WeakRef<engine::Rigidbody> body;
    engine::WeakRef<engine::UiImage> fill;
    float fullSpeed = 20.0f;  // metres per second at a full bar

protected:
    void OnFrame() override;
};

}  // namespace app
