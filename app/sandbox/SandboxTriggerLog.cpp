#include "app/sandbox/SandboxTriggerLog.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace app {
namespace {

// A wheel or a body part is not interesting; the object that carries the rigid body is.
std::string WhoIs(engine::Collider& collider) {
    const engine::SceneObject* object = &collider.GetObject();
    while (object->Parent() && !object->FindComponent<engine::Rigidbody>()) object = object->Parent();
    return object->Name();
}

}  // namespace

void SandboxTriggerLog::OnTriggerEnter(engine::Collider& other) {
    ++_entered;
    engine::Log::Info("sandbox: " + WhoIs(other) + " entered " + GetObject().Name());
}

void SandboxTriggerLog::OnTriggerExit(engine::Collider& other) {
    ++_left;
    engine::Log::Info("sandbox: " + WhoIs(other) + " left " + GetObject().Name());
}

}  // namespace app
