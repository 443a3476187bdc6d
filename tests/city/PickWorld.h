#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "city/customers/CustomerPoint.h"
#include "city/customers/PickSystem.h"
#include "city/customers/PickSystemStates.h"
#include "city/customers/RegisterCustomers.h"
#include "city/customers/ZCustomer.h"
#include "core/interfaces/IAnimationService.h"
#include "core/interfaces/ICamera.h"
#include "core/interfaces/ICityUI.h"
#include "core/interfaces/IPlayerCity.h"
#include "core/interfaces/ITutorial.h"
#include "core/registry/ObservableService.h"
#include "core/signals/SignalVisit.h"
#include "economy/balance/ModelBalance.h"
#include "economy/compass/ModelCompass.h"
#include "economy/garage/ModelGarage.h"
#include "economy/rating/ModelRating.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/resources/LayerData.h"
#include "engine/scene/SceneObject.h"
#include "presentation/PresentationWorld.h"
#include "presentation/camera/CameraState.h"
#include "presentation/utils/Helpers.h"
#include "support/StandInCamera.h"
#include "support/StandInCityPlayer.h"
#include "support/StandInCityUI.h"

namespace pick_testing {

using City::CustomerSystem::CustomerPoint;
using City::CustomerSystem::PickSystem;
using City::CustomerSystem::ZCustomer;
using KelCommon::Core::ObservableData;
using KelCommon::Core::ObservableService;
using RecordingCamera = test_support::StandInCamera;
using StandInCityUI = test_support::StandInCityUI;

// The taxi, telling the model on any trigger volume it enters that it has arrived.
class StandInCar final : public test_support::StandInCityPlayer {
protected:
    void OnTriggerEnter(engine::Collider& other) override {
        if (auto* model = other.GetObject().FindComponent<KelCommon::Core::IModel>())
            model->Signal(City::Car::SignalVisit{});
    }
};

// Records the coin flights it is asked for.
class RecordingAnimations final : public engine::Component, public Animation::IAnimationService {
public:
    struct Flight {
        engine::Transform* from;
        engine::Transform* to;
        int32_t amount;
    };
    void AnimateObject1(const TransformRef& start, const TransformRef& end, int32_t amount) override {
        flights.push_back({start.Get(), end.Get(), amount});
    }
    void AnimateDeposit(const TransformRef&, const TransformRef&, int32_t) override {}
    void AnimateWithdraw(const TransformRef&, const TransformRef&, int32_t) override {}
    std::vector<Flight> flights;

protected:
    void OnAlive() override { ObservableService<Animation::IAnimationService>::Register(this); }
};

// Records the tutorial events the ride loop reports.
class RecordingTutorial final : public engine::Component, public Tutorial::ITutorial {
public:
    void Signal(const Tutorial::TutorialSignal& signal) override { events.push_back(signal.EventType); }
    ObservableData<int32_t> StepIndex() const override { return _step; }
    std::vector<Tutorial::TutorialEventType> events;

protected:
    void OnAlive() override { ObservableService<Tutorial::ITutorial>::Register(this); }
    void OnDestroyed() override { ObservableService<Tutorial::ITutorial>::Release(this); }

private:
    ObservableData<int32_t> _step{0};
};

// Where the city's customer points stand in the test scenes: the first three far apart, the
// fourth 0.5 from the first.
inline const std::vector<glm::vec3>& PointPositions() {
    static const std::vector<glm::vec3> positions{{0, 0, 0}, {30, 0, 0}, {0, 0, 30}, {0.5f, 0, 0}};
    return positions;
}

// A city with the shipped customer and customer-point templates under a pick system, the
// stand-in car, interface, camera and coin service, and the real balance, rating, garage and
// compass models on a manual clock and an in-memory save. `pickFields` are extra fields of the
// pick system, as JSON members (`"timeout": 5, "chanceTime": 1`).
class PickWorld {
public:
    explicit PickWorld(std::string_view pickFields = "", int pointCount = 3) {
        engine::LoadLayerTable(w.world.Resources(), "layers", w.world.Layers());
        City::RegisterCustomerComponents(w.world.Factory());
        w.world.Factory().Register<StandInCar>("StandInCar");
        KelCommon::Utils::Helpers::Rnd().Seed(7);
        ObservableService<KelCommon::Utils::Balance::IBalance>::Register(&balance);
        ObservableService<Core::Rating::IRating>::Register(&rating);
        ObservableService<Core::Garage::IGarage>::Register(&garage);
        ObservableService<City::Compass::ICompass>::Register(&compass);
        rating.Update(10);
        garage.Gear().SetValue(100.0f);

        auto& services = w.world.CreateObject("Services");
        ui = &services.AddComponent<StandInCityUI>();
        camera = &services.AddComponent<RecordingCamera>();
        coins = &services.AddComponent<RecordingAnimations>();

        std::string points;
        for (int i = 0; i < pointCount; ++i) {
            const glm::vec3 p = PointPositions()[static_cast<std::size_t>(i)];
            points += "{\"template\": \"customer_point\", \"name\": \"P" + std::to_string(i) +
                      "\", \"transform\": {\"position\": [" + std::to_string(p.x) + ", " +
                      std::to_string(p.y) + ", " + std::to_string(p.z) + "]}},";
        }
        std::string fields = pickFields.empty() ? "" : ", " + std::string(pickFields);
        city = &w.Spawn(R"({"name": "City", "children": [
            {"name": "Car", "tag": "Player", "transform": {"position": [6, 0, 6]},
             "components": [{"type": "StandInCar"}]},
            {"name": "Picks", "components": [{"type": "PickSystem")" +
                            fields + R"(}], "children": [)" + points + R"(
              {"template": "customer"}]}]})",
                        "test_city");
        car = &w.Get<StandInCar>("City/Car");
        picks = &w.Get<PickSystem>("City/Picks");
        customer = w.world.Find("City/Picks/Customer")->FindComponent<ZCustomer>();
        w.Frame();  // the pick system starts on its first frame
    }
    PickWorld(const PickWorld&) = delete;
    PickWorld& operator=(const PickWorld&) = delete;

    template <typename TState>
    bool In() const {
        return picks->FSM && picks->FSM->CompareState<TState>();
    }
    // The current state when it is a TState, else nullptr.
    template <typename TState>
    const TState* Current() const {
        auto* machine = dynamic_cast<City::CustomerSystem::PickSystemFsm*>(picks->FSM.get());
        return machine ? dynamic_cast<const TState*>(&machine->CurrentState()) : nullptr;
    }
    CustomerPoint* Target() const { return picks->GetTarget().Get(); }
    CustomerPoint& Point(int index) { return w.Get<CustomerPoint>("City/Picks/P" + std::to_string(index)); }
    std::vector<CustomerPoint*> ShownPoints() const {
        std::vector<CustomerPoint*> shown;
        for (CustomerPoint* point : picks->LivePoints())
            if (point->GetObject().IsActiveSelf()) shown.push_back(point);
        return shown;
    }
    engine::Animator& CustomerAnimator() const {
        return *customer->GetObject().FindComponentInChildren<engine::Animator>();
    }
    bool CustomerShown() const { return customer->GetObject().IsActiveSelf(); }

    // The car reaches the active point, as its trigger contact would report it.
    void VisitTarget() {
        ASSERT_NE(Target(), nullptr);
        Target()->Signal(City::Car::SignalVisit{});
    }
    // From waiting at the pick point to riding: the car arrives and the customer gets in on foot.
    void Board() {
        VisitTarget();
        w.RunFor(ZCustomer::kGreetingSeconds + ZCustomer::kWalkSeconds + ZCustomer::kJumpSeconds + 0.1);
        ASSERT_TRUE(In<City::CustomerSystem::SPickSystemWaitDrop>());
    }
    // From arriving at the drop point to the next pick-up.
    void Arrive() {
        VisitTarget();
        w.RunFor(0.5 + ZCustomer::kReactionSeconds + ZCustomer::kWalkOffSeconds + 0.1);
    }

    presentation_testing::PresentationWorld w;
    KelCommon::Utils::Balance::ModelBalance balance;
    Core::Rating::ModelRating rating;
    Core::Garage::ModelGarage garage;
    City::Compass::ModelCompass compass;
    StandInCityUI* ui = nullptr;
    RecordingCamera* camera = nullptr;
    RecordingAnimations* coins = nullptr;
    engine::SceneObject* city = nullptr;
    StandInCar* car = nullptr;
    PickSystem* picks = nullptr;
    ZCustomer* customer = nullptr;
};

}  // namespace pick_testing
