/*
 * Takes a customer through boarding and leaving in a PickWorld and checks animation, position,
 * ride state and camera at chosen moments. Boarding goes from a greeting through a walk to a jump
 * into the car, and the ride passes from SPickSystemWaitPick to SPickSystemWaitDrop when the jump
 * ends. Leaving puts the customer down at the car, plays a reaction, hands over the fare and walks
 * off until hidden.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "PickWorld.h"
#include "core/signals/SignalTrigger.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/scene/Rotations.h"
#include "support/LogCapture.h"

namespace pick_testing {
namespace {

using City::CustomerSystem::SPickSystemWaitDrop;
using City::CustomerSystem::SPickSystemWaitPick;
using KelCommon::Controls::SignalTrigger;

// Compares x and z only, so a height difference between car and customer does not count: (0, 5, 0)
// and (3, 0, 4) are 5 apart.
float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// The customer's trigger reports a touch by `collider`.
void Touch(ZCustomer& customer, engine::Collider& collider) {
    // Delivered straight to the handler, without a physics contact, so the effect can be checked
    // as soon as the call returns.
    customer.Signal(SignalTrigger{"customer", engine::WeakRef<engine::Collider>::To(&collider)});
}

TEST(Customer, LooksAtTheCarFromItsFirstFrame) {
    PickWorld city;
    city.w.Frame();
    EXPECT_EQ(city.customer->LookTarget().Value().Get(), &city.car->GetTransform());
}

TEST(Customer, GreetsWalksOverAndJumpsInWhenTheCarStopsShort) {
    PickWorld city;
    const glm::vec3 start = city.customer->GetTransform().Position();
    const glm::vec3 car = city.car->GetTransform().Position();
    city.VisitTarget();
    EXPECT_EQ(city.customer->Speed().Value(), 1.0f);
    // The greeting lasts about 1.5 s: at 1.45 s the customer has not moved though its speed is
    // already 1, and at 1.55 s it walks.
    city.w.RunFor(1.45);
    EXPECT_EQ(city.CustomerAnimator().CurrentState(), "Greeting");
    EXPECT_EQ(city.customer->GetTransform().Position(), start);

    city.w.RunFor(0.1);
    EXPECT_EQ(city.CustomerAnimator().CurrentState(), "Walk");
    // It turns towards the car as it goes, more each moment.
    city.w.RunFor(1.5);
    EXPECT_LT(FlatDistance(city.customer->GetTransform().Position(), car), FlatDistance(start, car) - 3.0f);
    EXPECT_NEAR(city.customer->GetTransform().Position().y, start.y, 1e-4f);  // walking, not climbing

    city.w.RunFor(3.5);
    EXPECT_EQ(city.CustomerAnimator().CurrentState(), "Seat");
    EXPECT_EQ(city.customer->Speed().Value(), 0.0f);
    EXPECT_TRUE(city.customer->IsLeaving());
    EXPECT_EQ(city.camera->state.distance, 7.0f);  // the car's camera state
    const float jumpStartY = start.y;
    // The jump is sampled twice: 0.2 s on, the customer is more than 1 above its start and the
    // ride still waits for the pick-up; by 0.55 s it is hidden and the ride waits for the drop.
    city.w.RunFor(0.2);
    EXPECT_GT(city.customer->GetTransform().Position().y, jumpStartY + 1.0f);
    EXPECT_TRUE(city.In<SPickSystemWaitPick>());
    city.w.RunFor(0.35);
    EXPECT_TRUE(city.In<SPickSystemWaitDrop>());
    EXPECT_FALSE(city.CustomerShown());
    EXPECT_FALSE(city.customer->IsLeaving());
    EXPECT_LT(glm::distance(city.customer->GetTransform().Position(), car), 1e-3f);
}

TEST(Customer, TouchingTheCarCutsTheWalkShortAndTheJumpStartsAtOnce) {
    PickWorld city;
    auto& body = city.car->GetObject().AddComponent<engine::BoxCollider>();
    city.VisitTarget();
    city.w.RunFor(0.3);
    Touch(*city.customer, body);
    EXPECT_EQ(city.CustomerAnimator().CurrentState(), "Seat");
    EXPECT_TRUE(city.customer->IsLeaving());
    city.w.RunFor(0.6);
    EXPECT_TRUE(city.In<SPickSystemWaitDrop>());
}

TEST(Customer, OnlyTheCarsTouchCountsAndNotDuringTheJump) {
    PickWorld city;
    auto& post = city.w.world.CreateObject("Post").AddComponent<engine::BoxCollider>();
    auto& body = city.car->GetObject().AddComponent<engine::BoxCollider>();
    city.VisitTarget();
    Touch(*city.customer, post);
    EXPECT_EQ(city.CustomerAnimator().CurrentState(), "Greeting");

    Touch(*city.customer, body);
    city.w.RunFor(0.2);
    Touch(*city.customer, body);  // mid-jump: the jump is not cut short
    EXPECT_TRUE(city.CustomerShown());
    EXPECT_TRUE(city.In<SPickSystemWaitPick>());
    city.w.RunFor(0.4);
    EXPECT_TRUE(city.In<SPickSystemWaitDrop>());
}

TEST(Customer, LeavesOnTheSideOfTheDropPointFacingTheCarThenWalksTowardsIt) {
    // The car stands at x 6, z 6, and the expected spot is 2 to its right or left, by the side the
    // drop point lies on. In the last row the drop point is at (-6, 0, -6) from the car, which is
    // partly along its right, -z, so the customer stands at z 4. A point straight ahead or behind
    // favours neither side and gives the car's own spot.
    const struct {
        float carYaw;
        glm::vec3 target;
        glm::vec3 stand;
        bool win;
    } cases[] = {
        {0.0f, {30, 0, 6}, {8, 0, 6}, true},     // to the right
        {0.0f, {-10, 0, 20}, {4, 0, 6}, false},  // to the left
        {0.0f, {6, 0, 30}, {6, 0, 6}, true},     // straight ahead: at the car's centre
        {0.0f, {6, 0, -20}, {6, 0, 6}, false},   // straight behind
        {90.0f, {0, 0, 0}, {6, 0, 4}, true},     // the car faces +x, so its right is -z
    };
    for (const auto& c : cases) {
        PickWorld city;
        city.car->GetTransform().SetRotation(engine::EulerDegrees({0, c.carYaw, 0}));
        CustomerPoint& drop = city.Point(2);
        drop.GetTransform().SetPosition(c.target);
        testing_support::LogCapture log;
        // Holds the last value the chosen effect reported; the listener goes in before Leave
        // because the pulse is checked without running a frame.
        bool pulsed = false;
        (c.win ? city.customer->WinFx() : city.customer->LoseFx()).Listeners().Add([&](const bool& v) {
            pulsed = v;
        });
        city.customer->Leave(drop, c.win, 42);

        const engine::Transform& me = city.customer->GetTransform();
        EXPECT_LT(glm::distance(me.Position(), c.stand), 1e-4f) << c.target.x << "," << c.target.z;
        // When the customer stands on the car's centre there is no direction to face, and
        // normalising a zero vector would give NaN.
        const glm::quat rotation = me.Rotation();
        EXPECT_FALSE(std::isnan(rotation.w) || std::isnan(rotation.x) || std::isnan(rotation.y) ||
                     std::isnan(rotation.z));
        if (FlatDistance(c.stand, city.car->GetTransform().Position()) > 0.5f) {
            const glm::vec3 towardsCar = glm::normalize(city.car->GetTransform().Position() - me.Position());
            EXPECT_GT(glm::dot(me.Forward(), towardsCar), 0.99f);
        }
        EXPECT_EQ(city.CustomerAnimator().CurrentState(), c.win ? "Happy" : "Sad");
        EXPECT_EQ(log.Count(engine::LogLevel::Info, c.win ? "win" : "lose"), 1);
        EXPECT_TRUE(pulsed);
        EXPECT_TRUE(city.CustomerShown());
        EXPECT_TRUE(city.customer->IsLeaving());

        city.w.RunFor(1.02);
        EXPECT_EQ(city.car->labels, std::vector<int32_t>{42});
        ASSERT_EQ(city.coins->flights.size(), 1u);
        EXPECT_EQ(city.coins->flights[0].amount, 42);
        EXPECT_EQ(city.CustomerAnimator().CurrentState(), "Walk");
        const float before = FlatDistance(me.Position(), c.target);
        city.w.RunFor(0.5);
        EXPECT_NEAR(before - FlatDistance(me.Position(), c.target), 2.5f, 0.3f);

        // Read before the customer disappears, so the one extra change belongs to the end of the
        // walk.
        const int cameraChanges = city.camera->changes;
        city.w.RunFor(0.6);
        EXPECT_FALSE(city.CustomerShown());
        EXPECT_FALSE(city.customer->IsLeaving());
        EXPECT_EQ(city.customer->Speed().Value(), 0.0f);
        EXPECT_EQ(city.camera->changes, cameraChanges + 1);
    }
}

TEST(Customer, AnyTouchWhileLeavingIsIgnored) {
    PickWorld city;
    auto& body = city.car->GetObject().AddComponent<engine::BoxCollider>();
    city.customer->Leave(city.Point(1), true, 5);
    Touch(*city.customer, body);
    // About half the reaction, which the test above shows ending by 1.02 s; a skipped one would
    // already have put a fare label on the car.
    city.w.RunFor(0.5);
    EXPECT_TRUE(city.car->labels.empty());  // the reaction was not skipped
    EXPECT_EQ(city.CustomerAnimator().CurrentState(), "Happy");
}

TEST(Customer, AWaitEndsAnySequenceStillRunningAndShowsTheArrow) {
    PickWorld city;
    city.customer->Leave(city.Point(1), true, 5);
    city.w.RunFor(0.3);
    city.customer->Wait(city.Point(0));
    EXPECT_FALSE(city.customer->IsLeaving());
    // Longer than the rest of the leaving sequence, so a leftover step would show as a fare label
    // or a hidden customer.
    city.w.RunFor(3.0);
    EXPECT_TRUE(city.CustomerShown());
    EXPECT_TRUE(city.customer->ArrowVisible().Value());
    EXPECT_EQ(city.customer->GetTransform().Position(), city.Point(0).GetTransform().Position());
    EXPECT_TRUE(city.car->labels.empty());
}

}  // namespace
}  // namespace pick_testing
