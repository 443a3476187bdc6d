#include "app/autopilot/GameAutopilot.h"

#include <vector>

#include "core/interfaces/ICompass.h"
#include "core/interfaces/IPlayerCity.h"
#include "core/interfaces/IPlayerGarage.h"
#include "core/interfaces/IPopup.h"
#include "core/interfaces/ITutorial.h"
#include "core/registry/ObservableService.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "presentation/popup/ModelPopup.h"

namespace app {
namespace {

using KelCommon::Core::ObservableService;

// A player reads a dialog before answering it.
constexpr double kReadingTime = 0.8;

// The object behind a service registered by a scene component.
const engine::SceneObject* ObjectOf(const void* service, const engine::Component* component) {
    return service && component ? &component->GetObject() : nullptr;
}

// The arrow of the tutorial first, then the compass: both point where the game wants the car.
std::optional<glm::vec3> CityTarget() {
    if (auto* arrow = ObservableService<Tutorial::ITutorialArrow>::Instance())
        if (const engine::Transform* target = arrow->Target().Get()) return target->Position();
    if (auto* compass = ObservableService<City::Compass::ICompass>::Instance())
        if (const engine::Transform* target = compass->Target().Get()) return target->Position();
    return std::nullopt;
}

}  // namespace

void HoldStick(engine::Input& input, glm::vec2 stick) {
    input.SetAxisOverride("Horizontal", stick.x);
    input.SetAxisOverride("Vertical", stick.y);
}

void GameAutopilot::BeforeFrame(engine::World& world, engine::Input& input) {
    const double now = world.GetTime().RealTimeSinceStartup();
    if (_tapper.Busy(input)) return;
    if (AnswerDialogs(world, input, now)) {
        HoldStick(input, {0, 0});
        return;
    }
    if (ObservableService<City::Car::IPlayerCity>::Instance()) {
        Drive(world, input, now);
    } else if (ObservableService<Garage::IPlayerGarage>::Instance()) {
        Walk(world, input, now);
    } else {
        HoldStick(input, {0, 0});
    }
}

bool GameAutopilot::AnswerDialogs(engine::World&, engine::Input& input, double now) {
    auto* popup = dynamic_cast<Core::UI::ModelPopup*>(ObservableService<Core::UI::IPopup>::Instance());
    if (!popup || !popup->Visible.Value()) {
        _dialogSince = -1.0;
        return false;
    }
    if (_dialogSince < 0) _dialogSince = now;
    if (now - _dialogSince < kReadingTime) return true;
    // Yes to whatever it asks: enter the garage, take the offer.
    engine::SceneObject& root = popup->GetObject();
    for (const char* path : {"View/Window/Panel/Pair/Accept", "View/Window/Panel/Single/Accept"}) {
        const engine::SceneObject* button = root.FindChild(path);
        if (button && _tapper.Tap(*button, input)) {
            _dialogSince = -1.0;
            return true;
        }
    }
    return true;
}

const RoadGraph& GameAutopilot::Roads(engine::World& world) {
    // Read once per city: the graph's object goes with its level, and then it is read again.
    if (!_roads || !_roadsOf) {
        engine::SceneObject* graph = world.FindByName("Road Graph");
        std::vector<glm::vec3> junctions;
        if (graph)
            for (const auto& junction : graph->Children()) junctions.push_back(junction->GetTransform().Position());
        _roads = std::make_unique<RoadGraph>(std::move(junctions));
        _roadsOf = engine::WeakRef<engine::SceneObject>::To(graph);
    }
    return *_roads;
}

void GameAutopilot::Drive(engine::World& world, engine::Input& input, double now) {
    auto* car = ObservableService<City::Car::IPlayerCity>::Instance();
    const engine::Transform* transform = car ? car->Transform().Get() : nullptr;
    if (!transform) return HoldStick(input, {0, 0});
    CarPose pose;
    pose.position = transform->Position();
    pose.forward = transform->Forward();
    if (const auto* body = transform->GetObject().FindComponent<engine::Rigidbody>())
        pose.speed = glm::dot(body->Velocity(), pose.forward);
    HoldStick(input, _driver.Drive(pose, CityTarget(), Roads(world), now));
}

void GameAutopilot::Walk(engine::World& world, engine::Input& input, double now) {
    auto* player = ObservableService<Garage::IPlayerGarage>::Instance();
    const auto* component = dynamic_cast<const engine::Component*>(player);
    const engine::SceneObject* object = ObjectOf(player, component);
    if (!object) return HoldStick(input, {0, 0});
    const glm::vec3 position = object->GetTransform().Position();
    const std::optional<GarageErrands::Goal> goal = _errands.Next(world, position, now);
    HoldStick(input, goal ? WalkStick(position, goal->position, 0.4f) : Stick{0.0f});
}

}  // namespace app
