/*
 * Checks what becomes of a KnockableObject prop when the car hits it: it turns into a free body of
 * mass 10, is thrown by a blast that grows with the car's speed, costs rating and damage once, and
 * is removed 2 s later. Most tests set the car body's velocity and pass car->Knock to Signal by
 * hand, so the throw can be compared with a computed one; the last lets the physics make the
 * contact.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "city/TrafficWorld.h"
#include "city/traffic/KnockableObject.h"

namespace city_tests {
namespace {

using City::Traffic::KnockableObject;

class KnockablePropTest : public ::testing::Test, public TrafficWorld {
protected:
    // A bin-sized prop standing on the floor; `body` adds a rigid body of its own.
    KnockableObject& Prop(const glm::vec3& position, const std::string& body = "",
                          const std::string& fields = "") {
        // The pieces are joined as text: body comes before the KnockableObject entry, so it must
        // end with a comma, and fields follows that entry's type, so it must begin with one.
        const std::string json =
            R"({"name": "Prop", "layer": "Prop", "transform": {"position": [)" + std::to_string(position.x) +
            ", " + std::to_string(position.y) + ", " + std::to_string(position.z) +
            R"(]}, "components": [{"type": "BoxCollider", "size": [0.6, 1, 0.6], "centre": [0, 0.5, 0]},)" +
            body + R"({"type": "KnockableObject")" + fields + "}]}";
        engine::SceneObject& object = Spawn(json, "prop" + std::to_string(++_props));
        return *object.FindComponent<KnockableObject>();
    }

    // The explosion the prop should get: strength |v| × multiplier from the car's position,
    // fading to nothing 10 m out, the centre lowered by half the strength.
    static glm::vec3 Blast(float strength, const glm::vec3& centre, const glm::vec3& target) {
        // Falloff uses the true centre; only the direction uses the lowered one. Strength 10 from
        // (0, 0.6, 0) on a target at (3, 0.5, 0) has falloff 0.70 and a direction from (0, -4.4,
        // 0), giving about (3.7, 6.0, 0). Falloff is not clamped, so targets must lie within 10 m.
        const float falloff = 1.0f - glm::distance(target, centre) / 10.0f;
        const glm::vec3 from = centre - glm::vec3(0.0f, strength * 0.5f, 0.0f);
        return glm::normalize(target - from) * strength * falloff;
    }

private:
    int _props = 0;
};

TEST_F(KnockablePropTest, ARamAtTenGetsABlastOfTenLiftedByFiveAndASecondRamCostsNothing) {
    KnockableObject& prop = Prop({3, 0, 0});
    ASSERT_EQ(prop.GetObject().FindComponent<engine::Rigidbody>(), nullptr) << "plain scenery until hit";
    carBody->SetPosition({0.0f, 0.6f, 0.0f});
    carBody->SetVelocity({10.0f, 0.0f, 0.0f});

    prop.Signal(car->Knock({}));

    EXPECT_EQ(rating.rating.Value(), -1);
    EXPECT_FLOAT_EQ(car->damage, 0.05f);
    EXPECT_TRUE(prop.used);
    auto* body = prop.GetObject().FindComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr) << "a body is added at the hit";
    EXPECT_FLOAT_EQ(body->Mass(), 10.0f);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(body->UseGravity());
    // No step has run since the hit, so gravity has not yet changed the velocity.
    const glm::vec3 expected = Blast(10.0f, {0.0f, 0.6f, 0.0f}, body->WorldCentreOfMass());
    EXPECT_NEAR(glm::distance(body->Velocity(), expected), 0.0f, 1e-3f);
    EXPECT_GT(body->Velocity().y, body->Velocity().x) << "mostly upwards";
    EXPECT_NEAR(glm::distance(carBody->Velocity(), glm::vec3(10, 0, 0)), 0.0f, 1e-4f)
        << "props do not slow the car";

    const glm::vec3 before = body->Velocity();
    // The first hit marked the prop used, so a second one changes neither the rating, the car's
    // hit count nor the prop's flight.
    prop.Signal(car->Knock({}));
    EXPECT_EQ(rating.updates, 1);
    EXPECT_EQ(car->hits, 1);
    EXPECT_EQ(body->Velocity(), before);
}

TEST_F(KnockablePropTest, APropWithABodyOfItsOwnIsFreedAndTheThrowScalesWithItsMultiplier) {
    KnockableObject& prop =
        Prop({0, 0, 4}, R"({"type": "Rigidbody", "mass": 2, "isKinematic": true, "useGravity": false},)",
             R"(, "forceMultiplier": 2, "collisionPenalty": 2, "collisionDamage": 0.1)");
    Steps(1);
    carBody->SetPosition({0.0f, 0.6f, 0.0f});
    carBody->SetVelocity({0.0f, 0.0f, 3.0f});
    prop.Signal(car->Knock({}));
    auto& body = *prop.GetObject().FindComponent<engine::Rigidbody>();
    EXPECT_FLOAT_EQ(body.Mass(), 10.0f);
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_TRUE(body.UseGravity());
    // Strength is speed 3 × multiplier 2 = 6, and the blast is the velocity itself, not divided by
    // the mass of 10.
    EXPECT_NEAR(glm::distance(body.Velocity(), Blast(6.0f, {0.0f, 0.6f, 0.0f}, body.WorldCentreOfMass())),
                0.0f, 1e-3f);
    EXPECT_EQ(rating.rating.Value(), -2);
    EXPECT_FLOAT_EQ(car->damage, 0.1f);
}

TEST_F(KnockablePropTest, AStandingCarKnocksAPropWithoutThrowingIt) {
    KnockableObject& prop = Prop({2, 0, 0});
    carBody->SetPosition({0.0f, 0.6f, 0.0f});
    // Speed 0 makes the blast's strength 0, but the hit still counts: the prop is used up and the
    // rating is updated.
    carBody->SetVelocity(glm::vec3(0.0f));
    prop.Signal(car->Knock({}));
    EXPECT_TRUE(prop.used);
    EXPECT_EQ(rating.updates, 1);
    EXPECT_EQ(prop.GetObject().FindComponent<engine::Rigidbody>()->Velocity(), glm::vec3(0.0f));
}

TEST_F(KnockablePropTest, AKnockedPropIsGoneAfterItsUnloadDelay) {
    KnockableObject& prop = Prop({3, 0, 0});
    // The object is removed during the test, so only the weak reference may be asked about it
    // afterwards; checks at 1.9 s and 2.1 s bracket the delay.
    const auto object = engine::WeakRef<engine::SceneObject>::To(&prop.GetObject());
    carBody->SetVelocity({5.0f, 0.0f, 0.0f});
    prop.Signal(car->Knock({}));
    RunFor(1.9, 0.02);
    EXPECT_TRUE(object) << "still flying";
    RunFor(0.2, 0.02);
    EXPECT_FALSE(object) << "removed 2 s after the hit";
}

// A prop that is plain scenery stops the car dead for the step of the impact, so the car
// arrives with no speed to throw it with; the shipped props are light bodies for that reason.
TEST_F(KnockablePropTest, TheCarRunningIntoALightPropSendsItFlying) {
    KnockableObject& prop = Prop({0, 0, 0}, R"({"type": "Rigidbody", "mass": 10},)");
    const auto object = engine::WeakRef<engine::SceneObject>::To(&prop.GetObject());
    carBody->SetPosition({-6.0f, 0.6f, 0.0f});
    carBody->SetVelocity({12.0f, 0.0f, 0.0f});
    float highest = 0.0f;
    // These steps must end before the 2 s unload delay, because prop.used is read after them.
    for (int step = 0; step < 40 && object; ++step) {
        Steps(1);
        highest = std::max(highest, object.Get()->GetTransform().Position().y);
    }
    EXPECT_TRUE(prop.used);
    EXPECT_EQ(rating.updates, 1);
    EXPECT_GT(highest, 1.0f);
    RunFor(2.5, 0.02);
    EXPECT_FALSE(object);
}

}  // namespace
}  // namespace city_tests
