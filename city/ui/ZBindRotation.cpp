#include "city/ui/ZBindRotation.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/scene/Rotations.h"
#include "engine/time/Time.h"

namespace City::UI {

void ZBindRotation::SetValue(const float& value) {
    const float degrees = value * multiplier;
    // A value that is not a number would turn the needle into no rotation at all: keep heading
    // where it was going.
    if (!std::isfinite(degrees)) return;
    targetVal = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, -1.0f));
}

// The step is clamped at the whole way: after a long frame the needle lands on its target rather
// than swinging past it. A needle whose value was not found stays as the scene placed it.
void ZBindRotation::OnFrame() {
    engine::Transform* needle = TargetComponent();
    if (!needle || !Observable()) return;
    const float step = GetTime().DeltaTime() * kEaseRate;
    if (!(step > 0.0f)) return;
    needle->SetLocalRotation(engine::Slerp(needle->LocalRotation(), targetVal, step));
}

}  // namespace City::UI
