#include "app/autopilot/GameAutopilot.h"

#include <cmath>
#include <string>
#include <vector>

#include "city/customers/CustomerPoint.h"
#include "city/recharge/ModelRechargeOffer.h"
#include "city/zones/ModelTriggerZone.h"
#include "core/interfaces/IBalance.h"
#include "core/interfaces/ICompass.h"
#include "core/interfaces/IGame.h"
#include "core/interfaces/IPlayerCity.h"
#include "core/interfaces/IPlayerGarage.h"
#include "core/interfaces/IPopup.h"
#include "core/interfaces/ITutorial.h"
#include "core/registry/ObservableService.h"
#include "engine/ads/AdSimulator.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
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
// Rides before the bot drives back to the garage to spend what they paid.
constexpr int kRidesPerDrive = 3;
// Seconds an answered dialog gets to close (an advert to play) before it is answered again.
constexpr double kAnswerTime = 2.0;
// Close enough to a zone's centre to stand in it.
constexpr float kArrived = 0.4f;
// Seconds without getting anywhere before an errand is given up.
constexpr double kGiveUpAfter = 2.0;
// The garage's free aisle runs down its middle, along z.
constexpr float kAisleHalfWidth = 2.5f;

// Stations stand along the walls with their desks between them: cross over by the aisle.
glm::vec3 AisleWaypoint(const glm::vec3& from, const glm::vec3& to) {
    const bool inAisle = std::abs(from.x) < kAisleHalfWidth;
    const bool farAlong = std::abs(to.z - from.z) > kAisleHalfWidth;
    if (!inAisle && farAlong && std::abs(to.x - from.x) > 3.0f) return {0.0f, from.y, from.z};
    if (inAisle && farAlong && std::abs(to.x) > 3.0f) return {0.0f, from.y, to.z};
    return to;
}

// The object behind a service registered by a scene component.
const engine::SceneObject* ObjectOf(const void* service, const engine::Component* component) {
    return service && component ? &component->GetObject() : nullptr;
}

// The arrow of the tutorial first, then the compass: both point where the game wants the car.
const engine::Transform* CityTarget() {
    if (auto* arrow = ObservableService<Tutorial::ITutorialArrow>::Instance())
        if (const engine::Transform* target = arrow->Target().Get()) return target;
    if (auto* compass = ObservableService<City::Compass::ICompass>::Instance())
        if (const engine::Transform* target = compass->Target().Get()) return target;
    return nullptr;
}

// The city's way back to the garage, found even while hidden: it is read once per town.
const engine::Transform* GarageZone(engine::World& world) {
    for (const auto& root : world.Roots())
        for (auto* zone : root->FindComponentsInChildren<City::ModelTriggerZone>(true))
            if (zone->key == "garage") return &zone->GetObject().GetTransform();
    return nullptr;
}

}  // namespace

void HoldStick(engine::Input& input, glm::vec2 stick) {
    input.SetAxisOverride("Horizontal", stick.x);
    input.SetAxisOverride("Vertical", stick.y);
}

void GameAutopilot::BeforeFrame(engine::World& world, engine::Input& input) {
    const double now = world.GetTime().RealTimeSinceStartup();
    if (_tapper.Busy(input)) return;
    // An advert is on: watch it to its end, as the reward needs.
    if (const auto* ads = world.GetSystem<engine::AdSimulator>(); ads && ads->VideoShowing()) {
        HoldStick(input, {0, 0});
        return;
    }
    if (AnswerDialogs(world, input, now)) {
        HoldStick(input, {0, 0});
        return;
    }
    if (ObservableService<City::Car::IPlayerCity>::Instance()) {
        Narrate(Scene::Town);
        Drive(world, input, now);
    } else if (ObservableService<Garage::IPlayerGarage>::Instance()) {
        Narrate(Scene::Garage);
        Walk(world, input, now);
    } else {
        HoldStick(input, {0, 0});
    }
}

bool GameAutopilot::AnswerDialogs(engine::World&, engine::Input& input, double now) {
    auto* popup = dynamic_cast<Core::UI::ModelPopup*>(ObservableService<Core::UI::IPopup>::Instance());
    auto* offer = dynamic_cast<City::RechargeOffer::ModelRechargeOffer*>(
        ObservableService<City::RechargeOffer::IRechargeOffer>::Instance());
    const bool popupOpen = popup && popup->Visible.Value();
    const bool offerOpen = offer && offer->Visible.Value();
    if (!popupOpen && !offerOpen) {
        _dialogSince = -1.0;
        _dialogTaps = 0;
        return false;
    }
    if (_dialogSince < 0) _dialogSince = now;
    if (now - _dialogSince < kReadingTime) return true;

    std::vector<const char*> choices;
    engine::SceneObject* root = nullptr;
    if (popupOpen) {
        // Yes to whatever it asks: enter the garage, take the offer.
        root = &popup->GetObject();
        choices = {"View/Window/Panel/Pair/Accept", "View/Window/Panel/Single/Accept"};
    } else {
        // Pay when the coins are there, else watch the advert; if that does not end the offer
        // (no advert to show), give the drive up.
        root = &offer->GetObject();
        auto* balance = ObservableService<KelCommon::Utils::Balance::IBalance>::Instance();
        const bool canPay = balance && balance->Observable().Value() >= offer->Args().cost;
        if (_dialogTaps >= 2) {
            choices = {"View/Window/Panel/End"};
        } else {
            choices = {canPay ? "View/Window/Panel/Pay" : "View/Window/Panel/Watch"};
        }
    }
    for (const char* path : choices) {
        const engine::SceneObject* button = root->FindChild(path);
        if (button && _tapper.Tap(*button, input)) {
            ++_dialogTaps;
            // Give the answer time to land before looking again.
            _dialogSince = now + kAnswerTime;
            return true;
        }
    }
    return true;
}

void GameAutopilot::Narrate(Scene scene) {
    if (scene == _scene) return;
    _scene = scene;
    const auto* game = ObservableService<Core::Game::IGame>::Instance();
    const std::string level = game ? " of level " + std::to_string(game->CurLevel().Value()) : "";
    engine::Log::Info(scene == Scene::Garage ? "autopilot: walking the garage" + level
                                             : "autopilot: driving in the town" + level);
}

const RoadGraph& GameAutopilot::Roads(engine::World& world) {
    // Read once per car, and so once per city (the car goes with its level): a town without a
    // graph is not searched again every frame.
    if (!_roads) {
        engine::SceneObject* graph = world.FindByName("Road Graph");
        std::vector<glm::vec3> junctions;
        if (graph)
            for (const auto& junction : graph->Children())
                junctions.push_back(junction->GetTransform().Position());
        _roads = std::make_unique<RoadGraph>(std::move(junctions));
    }
    return *_roads;
}

void GameAutopilot::Drive(engine::World& world, engine::Input& input, double now) {
    auto* car = ObservableService<City::Car::IPlayerCity>::Instance();
    const engine::Transform* transform = car ? car->Transform().Get() : nullptr;
    if (!transform) return HoldStick(input, {0, 0});
    // Count the rides of this drive: a passenger got out.
    if (_carOf.Get() != transform) {
        _carOf = engine::WeakRef<engine::Transform>::To(const_cast<engine::Transform*>(transform));
        _ridesThisDrive = 0;
        _passenger = false;
        // A new car is a new town: its streets and its depot are read again, once.
        _roads.reset();
        _garageZone =
            engine::WeakRef<engine::Transform>::To(const_cast<engine::Transform*>(GarageZone(world)));
    }
    const bool passenger = car->PassengerVisible().Value();
    if (_passenger && !passenger) ++_ridesThisDrive;
    _passenger = passenger;
    CarPose pose;
    pose.position = transform->Position();
    pose.forward = transform->Forward();
    if (const auto* body = transform->GetObject().FindComponent<engine::Rigidbody>())
        pose.speed = glm::dot(body->Velocity(), pose.forward);
    const engine::Transform* target = CityTarget();
    // A few fares earned and nobody aboard: back to the garage to spend them.
    if (_ridesThisDrive >= kRidesPerDrive && !passenger &&
        !ObservableService<Tutorial::ITutorial>::Instance())
        if (const engine::Transform* zone = _garageZone.Get();
            zone && zone->GetObject().IsActiveInHierarchy())
            target = zone;
    // Customers wait at the kerb; anything else (the depot's zone) is driven into.
    const bool enter = target && !target->GetObject().FindComponent<City::CustomerSystem::CustomerPoint>();
    HoldStick(input, _driver.Drive(pose, target ? std::optional<glm::vec3>(target->Position()) : std::nullopt,
                                   enter, Roads(world), now));
}

void GameAutopilot::Walk(engine::World& world, engine::Input& input, double now) {
    auto* player = ObservableService<Garage::IPlayerGarage>::Instance();
    const auto* component = dynamic_cast<const engine::Component*>(player);
    const engine::SceneObject* object = ObjectOf(player, component);
    if (!object) return HoldStick(input, {0, 0});
    // A level completed on the road shows the next-level button in the garage: take it, as a
    // player would, rather than grind on until the goal car is paid for.
    if (const engine::SceneObject* next = world.FindByName("NextLevel");
        next && next->IsActiveInHierarchy() && _tapper.Tap(*next, input))
        return HoldStick(input, {0, 0});
    const glm::vec3 position = object->GetTransform().Position();
    const std::optional<GarageErrands::Goal> goal = _errands.Next(world, position);
    if (!goal) return HoldStick(input, {0, 0});

    const Stick stick = WalkStick(position, AisleWaypoint(position, goal->position), kArrived);
    const bool there = WalkStick(position, goal->position, kArrived) == Stick{0.0f};
    if (!there) {
        // Walked into a corner: give this errand up rather than push at the wall for ever.
        if (glm::length(position - _lastWalkPosition) > 0.05f) {
            _lastWalkPosition = position;
            _walkStuckSince = now;
        } else if (now - _walkStuckSince > kGiveUpAfter) {
            _errands.Done();
            _walkStuckSince = now;
        }
        return HoldStick(input, stick);
    }
    HoldStick(input, {0, 0});
    // A stand's panel fades in around the player: tap its button once it shows. A panel that
    // does not show (or a tap that does not land) is no reason to stand there for ever.
    if (engine::SceneObject* button = goal->button.Get()) {
        if (button->IsActiveInHierarchy() && _tapper.Tap(*button, input)) {
            _errands.Done();
        } else if (now - _walkStuckSince > 2.0 * kGiveUpAfter) {
            _errands.Done();
            _walkStuckSince = now;
        }
        return;
    }
    _walkStuckSince = now;
    _errands.Done();
}

}  // namespace app
