#pragma once

#include "engine/scene/Component.h"

namespace app {

// On a trigger volume of the sandbox: logs what enters and leaves it.
class SandboxTriggerLog final : public engine::Component {
public:
    int Entered() const { return _entered; }
    int Left() const { return _left; }

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    int _entered = 0;
    int _left = 0;
};

}  // namespace app
