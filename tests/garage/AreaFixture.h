#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/interfaces/IAnimationService.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "garage/trigger/TriggerGarageInfo.h"
#include "tests/economy/StaffFixture.h"

namespace garage_tests {

using TransformRef = engine::WeakRef<engine::Transform>;

// Keeps every coin flight asked for.
class FakeAnimation final : public Animation::IAnimationService, public engine::Trackable {
public:
    struct Flight {
        std::string kind;
        engine::Transform* from;
        engine::Transform* to;
        int32_t amount;
    };

    void AnimateObject1(const TransformRef& start, const TransformRef& end, int32_t amount) override {
        flights.push_back({"Object1", start.Get(), end.Get(), amount});
    }
    void AnimateDeposit(const TransformRef& start, const TransformRef& end, int32_t amount) override {
        flights.push_back({"Deposit", start.Get(), end.Get(), amount});
    }
    void AnimateWithdraw(const TransformRef& start, const TransformRef& end, int32_t amount) override {
        flights.push_back({"Withdraw", start.Get(), end.Get(), amount});
    }

    std::vector<Flight> flights;
};

// The garage economy of StaffTest (two records per worker, three cashier records, two parking
// records), a scene on the same manual clock, a player tagged "Player", another body, and a desk
// that coins fly to. Zones are "entered" by writing the station's observable as a trigger would.
class AreaTest : public economy_tests::StaffTest {
protected:
    void SetUp() override {
        StaffTest::SetUp();
        KelCommon::Core::ObservableService<Animation::IAnimationService>::Register(&animation);
        player.SetTag("Player");
        playerBody = &player.AddComponent<engine::BoxCollider>();
        strangerBody = &stranger.AddComponent<engine::BoxCollider>();
    }

    // A station on its own object, alive after one frame.
    template <typename Area>
    Area& Place(const std::string& name) {
        auto& area = world.CreateObject(name).AddComponent<Area>();
        Frame();
        return area;
    }

    void Frame(double seconds = 1.0 / 60.0) {
        clock.Advance(seconds);
        world.RunFrame();
    }

    Garage::TriggerGarageInfo PlayerEnters() const { return Entry(*playerBody); }
    Garage::TriggerGarageInfo StrangerEnters() const { return Entry(*strangerBody); }
    Garage::TriggerGarageInfo Entry(engine::Collider& body) const {
        return {engine::WeakRef<engine::Collider>::To(&body), TransformRef::To(&desk.GetTransform())};
    }

    engine::World world{clock};
    engine::SceneObject& player = world.CreateObject("Player");
    engine::SceneObject& stranger = world.CreateObject("Customer");
    engine::SceneObject& desk = world.CreateObject("Desk");
    engine::Collider* playerBody = nullptr;
    engine::Collider* strangerBody = nullptr;
    FakeAnimation animation;
};

}  // namespace garage_tests
