/*
 * Checks what a car does when it touches walls, knockable props and triggers: rating, gear,
 * vibration, effects and the passenger's injury cooldown. Most tests hand the car a collision made
 * by Touch, which makes the contact point and speed exact; others drive it into real blocks
 * through the physics. The impact filter, which decides whether a contact is a new crash, is also
 * tested alone with times and speeds given directly.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "city/car/ImpactFilter.h"
#include "engine/device/Vibration.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/render/ParticleSystem.h"
#include "tests/city/CarWorld.h"

namespace city_tests {
namespace {

using City::Car::IPlayerCity;

class CarContacts : public CarWorld {
protected:
    // The floor comes first so the car has something to land on, and half a second lets it settle
    // before a test touches it.
    void SetUp() override {
        Floor();
        SpawnCar();
        RunFor(0.5);
    }

    // Looks the effect up by child name on each call and dereferences it unchecked, so the spawned
    // car must have a child called HitFx.
    engine::ParticleSystem& HitFx() {
        return *carObject->FindChild("HitFx")->FindComponent<engine::ParticleSystem>();
    }
    engine::ParticleSystem& InjureFx() {
        return *carObject->FindChild("InjureFx")->FindComponent<engine::ParticleSystem>();
    }

    // What the physics hands the car when it starts touching `other` at `point`.
    void Touch(engine::SceneObject& other, glm::vec3 point, glm::vec3 relativeVelocity = {0, 0, 10}) {
        engine::Collision collision;
        // Searches children as well, because a prop carries its collider on a child and not on the
        // object passed in.
        collision.collider = other.FindComponentInChildren<engine::Collider>();
        collision.contacts.push_back(
            engine::ContactPoint{point, {0, 0, -1}, nullptr, collision.collider, -0.01f});
        collision.relativeVelocity = relativeVelocity;
        // Delivered directly to the car's object, so no physics step is needed and the effects can
        // be checked straight after the call.
        carObject->SendCollision(collision);
    }
    // A knockable prop: the model on the root, its collider on a child.
    TestKnockable& Prop(const char* layer) {
        auto& root = world.CreateObject("Prop");
        auto& knockable = root.AddComponent<TestKnockable>();
        auto& shape = world.CreateObject("Shape", &root);
        // The layer is set on the child with the collider, while the root that holds the knockable
        // keeps its own. This separates the check on what was touched from the search for a model
        // above it.
        shape.SetLayer(Layer(layer));
        shape.AddComponent<engine::BoxCollider>();
        return knockable;
    }
};

TEST_F(CarContacts, AWallHitCostsRatingAndHealthAndShowsTheImpact) {
    // The pop counter is shared by the whole program, so tests compare it with its value
    // beforehand instead of with zero.
    const int pops = engine::Vibration::PopCount();
    auto& wall = Block("Wall", {0, 1, 10}, {10, 2, 1}, "Environment");
    Touch(wall, {0.2f, 0.5f, 2.0f});
    // The rating starts at 50 and a wall costs one point by default.
    EXPECT_EQ(rating.Rating().Value(), 49);
    EXPECT_NEAR(Gear(), kDurability - 0.1f, 1e-6f);
    EXPECT_NEAR(Car().Health().Value(), 0.9f, 1e-6f);
    EXPECT_EQ(engine::Vibration::PopCount(), pops + 1);
    EXPECT_TRUE(HitFx().IsPlaying());
    // The effect is moved to the contact point in world space, not left at its place on the car.
    EXPECT_LT(glm::length(HitFx().GetTransform().Position() - glm::vec3(0.2f, 0.5f, 2.0f)), 1e-5f);
    EXPECT_FALSE(InjureFx().IsPlaying()) << "nobody aboard to be hurt";
}

TEST_F(CarContacts, ThePenaltyAndDamageAreTheCarsOwn) {
    Car().wallCollisionPenalty = 7;
    Car().collisionDamage = 0.25f;
    auto& wall = Block("Wall", {0, 1, 10}, {10, 2, 1}, "Environment");
    Touch(wall, {0, 0.5f, 2});
    // Both hits count although no time passes between them, since each arrives at speed 10. The
    // rating goes 50 - 7 - 7 = 36 and the gear loses 2 x 0.25 = 0.5.
    Touch(wall, {0, 0.5f, 2});
    EXPECT_EQ(rating.Rating().Value(), 36);
    EXPECT_NEAR(Gear(), kDurability - 0.5f, 1e-6f);
}

TEST_F(CarContacts, DamageGoesBelowZeroAndTheGarageCallsTheCarBroken) {
    // Less gear than one hit costs: 0.05 - 0.1 = -0.05. The value is not clamped at zero, and the
    // car's health follows the garage's gear below it.
    garage.Gear().SetValue(0.05f);
    auto& wall = Block("Wall", {0, 1, 10}, {10, 2, 1}, "Environment");
    Touch(wall, {0, 0.5f, 2});
    EXPECT_NEAR(Gear(), -0.05f, 1e-6f);
    EXPECT_LT(Car().Health().Value(), 0.0f);
}

TEST_F(CarContacts, AKnockableIsToldWhoHitItWithWhatBodyAndWhere) {
    TestKnockable& prop = Prop("Prop");
    Touch(prop.GetObject(), {1, 0.4f, 2});
    ASSERT_EQ(prop.received.size(), 1u);
    const City::Car::SignalKnockover& signal = prop.received[0];
    // The signal carries the car as its interface, so the car's address is converted to the same
    // type before the two are compared.
    EXPECT_EQ(signal.car, static_cast<IPlayerCity*>(&Car()));
    EXPECT_EQ(signal.rb, &Body());
    EXPECT_EQ(signal.point.point, glm::vec3(1, 0.4f, 2));
    EXPECT_TRUE(HitFx().IsPlaying());
    EXPECT_EQ(rating.Rating().Value(), 50) << "the knockable charges its own hit";
    EXPECT_FLOAT_EQ(Gear(), kDurability);
}

TEST_F(CarContacts, AKnockableOnTheEnvironmentLayerGetsBothChecks) {
    // Being knockable does not exempt a prop from the wall rule: on this layer one touch sends the
    // signal and also costs rating and gear.
    TestKnockable& prop = Prop("Environment");
    Touch(prop.GetObject(), {0, 0.4f, 2});
    EXPECT_EQ(prop.received.size(), 1u);
    EXPECT_EQ(rating.Rating().Value(), 49);
    EXPECT_NEAR(Gear(), kDurability - 0.1f, 1e-6f);
}

TEST_F(CarContacts, WhatIsNeitherKnockableNorAWallChangesNothing) {
    const int pops = engine::Vibration::PopCount();
    // Includes the Prop layer without a knockable, which shows that the component, and not the
    // layer, makes something knockable.
    for (const char* layer : {"Default", "Prop", "Pedestrian", "Vehicle"}) {
        auto& box = Block(layer, {0, 1, 10}, {1, 1, 1}, layer);
        Touch(box, {0, 0.5f, 2});
    }
    EXPECT_EQ(rating.Rating().Value(), 50);
    EXPECT_FLOAT_EQ(Gear(), kDurability);
    EXPECT_EQ(engine::Vibration::PopCount(), pops);
    EXPECT_FALSE(HitFx().IsPlaying());
}

TEST_F(CarContacts, ThePassengerIsHurtOnceUntilTheEffectHasRunItsCourse) {
    Car().PassengerVisible().SetValue(true);
    auto& wall = Block("Wall", {0, 1, 10}, {10, 2, 1}, "Environment");
    Touch(wall, {0, 0.5f, 2});
    EXPECT_TRUE(InjureFx().IsPlaying());
    const int64_t until = Car().injureCooldown;
    // The cooldown ends one effect length after the crash. Ticks are ten million to the second, so
    // an effect of 1.5 seconds would add 15,000,000.
    EXPECT_EQ(until, world.GetTime().LocalTicks() + static_cast<int64_t>(InjureFx().duration * 1e7));

    // Stopped by hand so that IsPlaying can only become true again if the next crash restarts the
    // effect.
    InjureFx().Stop(true, true);
    RunFor(0.5);
    Touch(wall, {0, 0.5f, 2});
    EXPECT_FALSE(InjureFx().IsPlaying()) << "still cooling down";
    // A crash during the cooldown must not extend it, or a run of hits would keep putting off the
    // next injury.
    EXPECT_EQ(Car().injureCooldown, until);

    // Together with the half second already passed, this goes beyond the end of the cooldown.
    RunFor(InjureFx().duration);
    Touch(wall, {0, 0.5f, 2});
    EXPECT_TRUE(InjureFx().IsPlaying());
}

TEST_F(CarContacts, AnEmptySeatStillStartsTheInjuryCooldown) {
    auto& wall = Block("Wall", {0, 1, 10}, {10, 2, 1}, "Environment");
    Touch(wall, {0, 0.5f, 2});
    EXPECT_FALSE(InjureFx().IsPlaying());
    // The passenger appears with no time in between, so the cooldown from the first crash is still
    // running.
    Car().PassengerVisible().SetValue(true);
    Touch(wall, {0, 0.5f, 2});
    EXPECT_FALSE(InjureFx().IsPlaying()) << "the first crash set the cooldown though nobody was aboard";
}

// Through the real physics: the car drives into a wall on the environment layer.
TEST_F(CarContacts, DrivingIntoAWallCostsOneHitAndPushesTheCarBack) {
    Block("Wall", {0, 1.5f, 12}, {20, 3, 1}, "Environment");
    Stick({0, 1});
    // Stops at the first step that costs rating, before a rebound can matter; after 300 steps
    // without a hit the assertion below ends the test.
    for (int i = 0; i < 300 && rating.Rating().Value() == 50; ++i) Steps(1);
    ASSERT_EQ(rating.Rating().Value(), 49);
    EXPECT_NEAR(Gear(), kDurability - 0.1f, 1e-6f);
    // The wall is centred at z 12 and 1 deep, so its near face is at 11.5. The effect must appear
    // about there, ahead of the car's centre.
    EXPECT_GT(HitFx().GetTransform().Position().z, 10.0f);
    EXPECT_LT(HitFx().GetTransform().Position().z, 12.0f);
    Release();
    RunFor(2.0);
    EXPECT_LT(carObject->GetTransform().Position().z, 11.5f) << "the car stays out of the wall";
    EXPECT_GT(Up(), 0.9f);
}

// Held against the wall, the car is pushed off by a hair and touches again several times a
// second: all one crash. Backing off and ramming it again is a second one.
TEST_F(CarContacts, HoldingTheThrottleIntoAWallCostsOneHitAndRammingAgainASecond) {
    Block("Wall", {0, 1.5f, 12}, {20, 3, 1}, "Environment");
    Stick({0, 1});
    // Covers both the drive to the wall and the long push against it, so the single point lost is
    // the first impact.
    RunFor(20.0);
    EXPECT_EQ(rating.Rating().Value(), 49) << "twenty seconds against the wall";
    EXPECT_NEAR(Gear(), kDurability - 0.1f, 1e-6f);

    Stick({0, -1});
    RunFor(2.5);
    // Needed before ramming again: without real distance the second contact could pass for the
    // first one returning.
    ASSERT_LT(carObject->GetTransform().Position().z, 7.0f) << "backed well off";
    Stick({0, 1});
    RunFor(6.0);
    // Two crashes in all: 50 - 2 = 48 for the rating and 2 x 0.1 = 0.2 off the gear.
    EXPECT_EQ(rating.Rating().Value(), 48);
    EXPECT_NEAR(Gear(), kDurability - 0.2f, 1e-6f);
}

// The rule itself: the same wall again soon and slowly is the same impact; fast, or after a while
// apart, or another wall, is a new one; a contact still there keeps being the same impact.
TEST(ImpactFilter, TellsANewCrashFromTheSameOneComingBack) {
    using City::Car::ImpactFilter;
    engine::ManualClock clock;
    engine::World world(clock);
    // The colliders only tell the filter which pair is meant; no physics step runs here.
    auto& wall = world.CreateObject("Wall").AddComponent<engine::BoxCollider>();
    auto& other = world.CreateObject("Other").AddComponent<engine::BoxCollider>();
    auto& car = world.CreateObject("Car").AddComponent<engine::BoxCollider>();
    // The first impact is the same in all rows, at time 0 with speed 6. A row says when and how
    // fast the second comes, against which wall, and whether contact lasted until then.
    struct Case {
        const char* what;
        double secondAt;
        float secondSpeed;
        bool otherWall;
        bool stillTouchingUntilSecond;
        bool newImpact;
    };
    const Case cases[] = {
        {"back soon and slowly", 0.4, 0.5f, false, false, false},
        {"back soon but fast", 0.4, 8.0f, false, false, true},
        {"back slowly after a while apart", 2.5, 0.5f, false, false, true},
        {"slowly, never having left", 30.0, 0.5f, false, true, false},
        {"another wall", 0.4, 0.5f, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImpactFilter filter;
        EXPECT_TRUE(filter.IsNewImpact(&car, &wall, 0.0, 6.0f));
        // Feeds the filter in steps of 0.02 seconds, as a running game would, with a callback that
        // answers whether the pair still touches. In the row at 30 seconds contact is confirmed at
        // each step, so the time apart never grows and the second contact is still the old impact.
        for (double t = 0.02; t < c.secondAt; t += 0.02)
            filter.Update(t,
                          [&](engine::Collider&, engine::Collider&) { return c.stillTouchingUntilSecond; });
        EXPECT_EQ(filter.IsNewImpact(&car, c.otherWall ? &other : &wall, c.secondAt, c.secondSpeed),
                  c.newImpact);
    }
}

TEST_F(CarContacts, TouchingATriggerVisitsItsModelOnce) {
    // The trigger spans z 7 to 9, so the car needs several physics steps to cross it, yet its
    // model must be visited once.
    auto& zone = Block("Zone", {0, 1, 8}, {6, 2, 2}, "Trigger");
    zone.FindComponent<engine::BoxCollider>()->SetTrigger(true);
    auto& visits = zone.AddComponent<VisitCounter>();
    // A trigger without a model on the same path: passing through it must not log an error.
    auto& bare = Block("Bare", {0, 1, 14}, {6, 2, 2}, "Trigger");
    bare.FindComponent<engine::BoxCollider>()->SetTrigger(true);
    Stick({0, 1});
    RunFor(5.0);
    // The bare trigger ends at z 15, so beyond 16 the car has gone through both and neither has
    // blocked it.
    EXPECT_GT(carObject->GetTransform().Position().z, 16.0f);
    EXPECT_EQ(visits.visits, 1);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace city_tests
