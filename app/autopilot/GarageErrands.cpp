#include "app/autopilot/GarageErrands.h"

#include "core/interfaces/ITutorial.h"
#include "core/registry/ObservableService.h"
#include "engine/scene/Transform.h"

namespace app {

std::optional<GarageErrands::Goal> GarageErrands::Next(engine::World&, const glm::vec3&, double) {
    // The tutorial's arrow knows best.
    if (auto* arrow = KelCommon::Core::ObservableService<Tutorial::ITutorialArrow>::Instance())
        if (const engine::Transform* target = arrow->Target().Get()) return Goal{target->Position(), "the arrow"};
    return std::nullopt;
}

}  // namespace app
