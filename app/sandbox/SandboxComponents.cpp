/*
 * Ties type and field names to the sandbox components and their members, so prefab text can create
 * them by "type" and set their values. The strings are what prefabs refer to: changing one means
 * changing the prefabs that use it, while a C++ member can be renamed freely.
 */
#include "app/sandbox/SandboxComponents.h"

#include "app/sandbox/SandboxCar.h"
#include "app/sandbox/SandboxFollowCamera.h"
#include "app/sandbox/SandboxSpeedBar.h"
#include "app/sandbox/SandboxTriggerLog.h"
#include "app/sandbox/SandboxWalker.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefab/ComponentFactory.h"
#include "engine/ui/UiImage.h"

namespace app {

void RegisterSandboxComponents(engine::ComponentFactory& factory) {
    factory.Register<SandboxCar>("SandboxCar")
        .Field("motorTorque", &SandboxCar::motorTorque)
        .Field("brakeTorque", &SandboxCar::brakeTorque)
        .Field("maxSteerAngle", &SandboxCar::maxSteerAngle)
        .Field("logImpactsAbove", &SandboxCar::logImpactsAbove);
    factory.Register<SandboxWalker>("SandboxWalker").Field("speed", &SandboxWalker::speed);
    factory.Register<SandboxTriggerLog>("SandboxTriggerLog");
    // The bar leaves its image alone until both body and fill are set.
    factory.Register<SandboxSpeedBar>("SandboxSpeedBar")
        .Field("body", &SandboxSpeedBar::body)
        .Field("fill", &SandboxSpeedBar::fill)
        .Field("fullSpeed", &SandboxSpeedBar::fullSpeed);
    // Without a target the camera stays where it is.
    factory.Register<SandboxFollowCamera>("SandboxFollowCamera")
        .Field("target", &SandboxFollowCamera::target)
        .Field("offset", &SandboxFollowCamera::offset)
        .Field("smoothing", &SandboxFollowCamera::smoothing);
}

}  // namespace app
