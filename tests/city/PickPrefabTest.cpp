/*
 * Loads the shipped city pieces through PickWorld and checks that they work together: the point's
 * trigger and marker colours, the customer's animator, arrow and effects, and the pick-up itself.
 * Each test builds its own PickWorld, so nothing carries over between them. Most steps are driven
 * by direct calls followed by a stretch of simulated time, while the last test lets a moving rigid
 * body set off the pick-up through physics contacts.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "PickWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "support/LogCapture.h"

namespace pick_testing {
namespace {

using City::CustomerSystem::PickPointState;
using City::CustomerSystem::SPickSystemWaitPick;

TEST(PickPrefab, TheShippedCityPiecesLoadAndComeAliveWithoutAComplaint) {
    // The capture has to exist before PickWorld, or whatever is logged while the pieces load would
    // be missed.
    testing_support::LogCapture log;
    PickWorld city;
    city.w.Frames(5);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
    // A captured line of any level fails the test, information lines included, and its text is
    // printed so the cause can be read from the report.
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
    EXPECT_EQ(city.picks->LivePoints().size(), 3u);
    EXPECT_EQ(city.picks->Customer(), city.customer);
}

TEST(PickPrefab, ThePointIsATriggerWhoseMarkerShowsItsRole) {
    PickWorld city;
    CustomerPoint& point = *city.Target();
    auto* trigger = point.GetObject().FindComponent<engine::Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->IsTrigger());
    EXPECT_EQ(point.GetObject().Layer(), city.w.world.Layers().NameToLayer("Trigger"));
    city.w.Frame();

    auto* segment = city.w.world.Find("City/Picks/" + point.GetObject().Name() + "/Ring/Segment 0");
    ASSERT_NE(segment, nullptr);
    auto* sparkles = point.GetObject().FindComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(sparkles, nullptr);
    EXPECT_TRUE(segment->FindComponent<engine::MeshRenderer>()->OwnMaterial().color == point.pickColor);
    EXPECT_TRUE(sparkles->startColor == point.pickColor);
    EXPECT_FALSE(point.pickColor == point.dropColor);
    // No frame is run after the state change, so ring and sparkles have to take the drop colour
    // within the SetState call.
    point.SetState(PickPointState::Drop);
    EXPECT_TRUE(segment->FindComponent<engine::MeshRenderer>()->OwnMaterial().color == point.dropColor);
    EXPECT_TRUE(sparkles->startColor == point.dropColor);
}

TEST(PickPrefab, TheCustomerFigureActsOutEveryMomentOfTheRide) {
    PickWorld city;
    engine::Animator& animator = city.CustomerAnimator();
    for (const char* state : {"Greeting", "Walk", "Seat", "Happy", "Sad"})
        EXPECT_TRUE(animator.HasState(state)) << state;
    city.w.Frames(2);
    auto* arrow = city.w.world.Find("City/Picks/Customer/Arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->IsActiveSelf());

    city.VisitTarget();
    city.w.RunFor(0.5);
    EXPECT_FALSE(arrow->IsActiveSelf());
    EXPECT_NEAR(animator.GetFloat("Speed"), 1.0f, 1e-4f);

    city.customer->Leave(city.Point(1), true, 10);
    auto* confetti = city.w.world.Find("City/Picks/Customer/WinFx")->FindComponent<engine::ParticleSystem>();
    auto* cloud = city.w.world.Find("City/Picks/Customer/LoseFx")->FindComponent<engine::ParticleSystem>();
    city.w.Frames(3);
    EXPECT_GT(confetti->ParticleCount(), 0);
    EXPECT_EQ(cloud->ParticleCount(), 0);
}

// The car's own body, moved by the physics engine into a shown point's trigger volume and then
// into the customer's: their contact reports start the pick-up and the jump.
TEST(PickPrefab, ABodyDrivingIntoThePointsTriggerStartsThePickUp) {
    PickWorld city;
    CustomerPoint& point = *city.Target();
    const glm::vec3 goal = point.GetTransform().Position();
    engine::SceneObject& carObject = city.car->GetObject();
    // At 6 units per second the body covers 3 of its 12 units in the first 0.5 s, which leaves it
    // well short of the point. After 2 s in total it would reach the point's centre.
    carObject.GetTransform().SetPosition(goal + glm::vec3(0, 1, -12));
    auto& body = carObject.AddComponent<engine::Rigidbody>();
    // Without gravity the body keeps its height and its straight course, as this test puts no
    // ground under it.
    body.SetUseGravity(false);
    carObject.AddComponent<engine::BoxCollider>().SetSize({1.8f, 1.2f, 4.0f});
    body.SetVelocity({0, 0, 6});
    city.w.RunFor(0.5);
    EXPECT_FALSE(city.car->locked);  // still on its way
    city.w.RunFor(1.5);
    EXPECT_TRUE(city.car->locked);
    // It rolls on into the customer standing on the point: that touch cuts the walk short.
    EXPECT_EQ(city.CustomerAnimator().CurrentState(), "Seat");
    EXPECT_TRUE(city.In<SPickSystemWaitPick>());
    city.w.RunFor(0.6);
    EXPECT_TRUE(city.In<City::CustomerSystem::SPickSystemWaitDrop>());
}

}  // namespace
}  // namespace pick_testing
