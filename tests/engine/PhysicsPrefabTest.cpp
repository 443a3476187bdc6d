/*
 * Builds physics objects from JSON prefabs and checks that the fields reach the bodies, that the
 * resulting car drives, and that bad fields are refused with a message naming their place. Yard
 * registers the layer name and component types, then adds and instantiates one scene that several
 * tests share. The driving tests first let the car settle on its springs, then set torque and
 * steering and read the transforms and the contact log. The error tests wrap one faulty component
 * at a time in a minimal prefab and search the captured log.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsSceneTestSupport.h"
#include "PrefabTestSupport.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsComponents.h"
#include "support/LogCapture.h"

using physics_scene_testing::ContactLog;

namespace {

// Must be the index that Yard gives the name "Environment", because the wall in the data is found
// by this number later.
constexpr int kEnvironment = 8;

// A floor, a wall on "Environment", a car on four wheel colliders, a walker, a trigger zone and
// a crate, all from data.
constexpr const char* kYard = R"({
  "children": [
    {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
     "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]},
    {"name": "Wall", "layer": "Environment", "transform": {"position": [0, 1, 30]},
     "components": [{"type": "BoxCollider", "size": [20, 2, 1]}]},
    {"name": "Zone", "transform": {"position": [0, 1, 10]},
     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [6, 2, 2]}]},
    {"name": "Car", "transform": {"position": [0, 1, 0]},
     "components": [
       {"type": "Rigidbody", "mass": 1000, "angularDrag": 0.5, "centreOfMass": [0, 0, 0]},
       {"type": "BoxCollider", "centre": [0, 0.3, 0], "size": [1.8, 0.8, 4]}],
     "children": [
       {"name": "FrontLeft", "transform": {"position": [-0.9, 0, 1.4]}, "components": [{"type": "WheelCollider", "radius": 0.4}]},
       {"name": "FrontRight", "transform": {"position": [0.9, 0, 1.4]}, "components": [{"type": "WheelCollider", "radius": 0.4}]},
       {"name": "RearLeft", "transform": {"position": [-0.9, 0, -1.4]},
        "components": [{"type": "WheelCollider", "radius": 0.4, "suspensionDistance": 0.3, "spring": 35000, "damper": 4500, "frictionSlip": 1.5}]},
       {"name": "RearRight", "transform": {"position": [0.9, 0, -1.4]},
        "components": [{"type": "WheelCollider", "radius": 0.4, "suspensionDistance": 0.3, "spring": 35000, "damper": 4500, "frictionSlip": 1.5}]}
     ]},
    {"name": "Walker", "transform": {"position": [5, 0, 0]},
     "components": [{"type": "CharacterController", "radius": 0.4, "height": 1.8, "centre": [0, 0.9, 0]}]},
    {"name": "Crate", "transform": {"position": [-5, 0.5, 0]},
     "components": [{"type": "Rigidbody", "mass": 20, "drag": 1, "constraints": ["FreezeRotationX", "FreezeRotationZ"]},
                    {"type": "SphereCollider", "radius": 0.5}]}
  ]
})";

// Setup runs in a fixed order: the layer name and component types that the JSON refers to are
// registered before the prefab is instantiated.
struct Yard : prefab_testing::PrefabWorld {
    engine::SceneObject* root = nullptr;
    Yard() {
        world.Layers().SetLayerName(kEnvironment, "Environment");
        engine::RegisterPhysicsComponents(world.Factory());
        Add("yard", kYard);
        // Null if the prefab could not be made, so root has to be checked before Find is relied
        // on.
        root = world.Instantiate("yard");
    }
    // The path must exist, since the result is dereferenced at once; the same holds for the wheel
    // names below.
    engine::SceneObject& Find(const char* path) { return *root->FindChild(path); }
    engine::WheelCollider& Wheel(const char* name) {
        return *Find("Car").FindChild(name)->FindComponent<engine::WheelCollider>();
    }
};

TEST(PhysicsPrefabTest, FieldsFromDataReachTheBodies) {
    Yard yard;
    ASSERT_NE(yard.root, nullptr);
    auto& car = *yard.Find("Car").FindComponent<engine::Rigidbody>();
    EXPECT_FLOAT_EQ(car.Mass(), 1000.0f);
    EXPECT_FLOAT_EQ(car.AngularDrag(), 0.5f);
    // The car's box is centred 0.3 above the origin, so zero here is the value from the data and
    // not the middle of the shape.
    EXPECT_EQ(car.CentreOfMass(), glm::vec3(0.0f));
    ASSERT_NE(car.Body(), nullptr);
    // The box is the one solid part. The four wheels are counted by the vehicle instead, though
    // they still name the car as their rigidbody.
    EXPECT_EQ(car.Body()->SolidParts().size(), 1u);
    ASSERT_NE(car.Body()->Vehicle(), nullptr);
    EXPECT_EQ(car.Body()->Vehicle()->WheelCount(), 4u);
    EXPECT_EQ(yard.Wheel("FrontLeft").AttachedRigidbody(), &car);

    auto& crate = *yard.Find("Crate").FindComponent<engine::Rigidbody>();
    // The names in the JSON array are combined into one bit mask, which the body then shows as
    // frozen x and z axes with y left free.
    EXPECT_EQ(crate.Constraints(),
              static_cast<std::uint32_t>(engine::RigidbodyConstraint::FreezeRotationX) |
                  static_cast<std::uint32_t>(engine::RigidbodyConstraint::FreezeRotationZ));
    EXPECT_FLOAT_EQ(crate.Drag(), 1.0f);
    EXPECT_EQ(crate.Body()->FrozenRotation(), glm::bvec3(true, false, true));

    auto& zone = *yard.Find("Zone").FindComponent<engine::BoxCollider>();
    EXPECT_TRUE(zone.IsTrigger());
    EXPECT_EQ(zone.Size(), glm::vec3(6.0f, 2.0f, 2.0f));
    EXPECT_FLOAT_EQ(yard.Find("Walker").FindComponent<engine::CharacterController>()->Radius(), 0.4f);
}

TEST(PhysicsPrefabTest, CarDrivenByItsRearWheelsCrossesTheZoneAndHitsTheWall) {
    Yard yard;
    engine::SceneObject& carObject = yard.Find("Car");
    // Added before the first frame, so that the log covers the whole drive.
    auto& log = carObject.AddComponent<ContactLog>();
    yard.Frames(75);  // settle on the springs
    float restingHeight = carObject.GetTransform().Position().y;
    // Each wheel carries 1000 * 9.81 / 4 = 2452 N, which presses a spring of 35000 in by 0.07 m.
    // Radius 0.4 plus suspension 0.3 minus 0.07 gives 0.63. The front wheels leave the spring out
    // of the data and rely on the defaults.
    EXPECT_NEAR(restingHeight, 0.63f, 0.03f);
    for (const char* name : {"FrontLeft", "FrontRight", "RearLeft", "RearRight"}) {
        EXPECT_TRUE(yard.Wheel(name).IsGrounded()) << name;
    }

    // The torque is never cleared, so the car is still pushing when it stands at the wall.
    yard.Wheel("RearLeft").SetMotorTorque(1500.0f);
    yard.Wheel("RearRight").SetMotorTorque(1500.0f);
    yard.Frames(400);

    auto& zone = *yard.Find("Zone").FindComponent<engine::BoxCollider>();
    // Exactly one entry and one exit for the whole car, although its box is 4 m long and the zone
    // is 2 m deep.
    EXPECT_EQ(log.entered, std::vector<engine::Collider*>{&zone});
    EXPECT_EQ(log.exited, std::vector<engine::Collider*>{&zone});
    const engine::Collision* wallHit = nullptr;
    for (const engine::Collision& collision : log.collisions) {
        // Keeps the first collision with the wall and skips those with objects on other layers;
        // later touches would be slower.
        if (!wallHit && collision.Object()->Layer() == kEnvironment) wallHit = &collision;
    }
    ASSERT_NE(wallHit, nullptr);
    EXPECT_GT(glm::length(wallHit->relativeVelocity), 3.0f);
    // The normal points from the wall towards the car, which arrives along +z.
    EXPECT_LT(wallHit->contacts.front().normal.z, -0.9f);
    // Wall centre 30, less half its thickness 0.5 and half the car's length 2, is 27.5; 0.1 is
    // allowed for overlap.
    EXPECT_LT(carObject.GetTransform().Position().z, 30.0f - 0.5f - 2.0f + 0.1f);

    glm::vec3 position;
    glm::quat rotation;
    yard.Wheel("FrontLeft").GetWorldPose(position, rotation);
    // The wheel's local position from the data, carried along by the car's present pose.
    glm::vec3 mount = carObject.GetTransform().TransformPoint(glm::vec3(-0.9f, 0.0f, 1.4f));
    // The wheel centre hangs below its mount by the suspension length, 0.23 at rest. The tolerance
    // is wide because the car is being driven against the wall and need not sit level.
    EXPECT_NEAR(glm::length(position - mount), 0.3f - 0.07f, 0.1f);
}

TEST(PhysicsPrefabTest, SteeringTheFrontWheelsTurnsTheCarRight) {
    Yard yard;
    engine::SceneObject& carObject = yard.Find("Car");
    yard.Frames(75);
    yard.Wheel("RearLeft").SetMotorTorque(1000.0f);
    yard.Wheel("RearRight").SetMotorTorque(1000.0f);
    // Gathers speed in a straight line first, since a standing car would not turn however its
    // wheels are steered.
    yard.Frames(50);
    yard.Wheel("FrontLeft").SetSteerAngle(30.0f);
    yard.Wheel("FrontRight").SetSteerAngle(30.0f);
    yard.Frames(75);
    // The car starts out facing +z, so a positive x means a turn to the right; 0.3 is a heading of
    // about 17 degrees.
    EXPECT_GT(carObject.GetTransform().Forward().x, 0.3f);
    EXPECT_GT(carObject.GetTransform().Position().x, 0.5f);
}

// One faulty component as JSON text, with a piece of the message it must produce. The name also
// becomes part of the test's name, so it has to be unique and made of letters and digits.
struct BadField {
    const char* name;
    const char* component;
    const char* error;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const BadField& c, std::ostream* out) {
    *out << c.name;
}

class PhysicsPrefabErrorTest : public ::testing::TestWithParam<BadField> {};

TEST_P(PhysicsPrefabErrorTest, IsRefusedWithTheFileAndThePlace) {
    prefab_testing::PrefabWorld run;
    engine::RegisterPhysicsComponents(run.world.Factory());
    // The component is the first of the first child, which is why the expected paths start with
    // /children/0/components/0.
    run.Add("bad", std::string(R"({"children": [{"components": [)") + GetParam().component + "]}]}");
    // Capture starts after Add, so the message has to come from the GetPrefab call below.
    testing_support::LogCapture log;
    EXPECT_EQ(run.Store().GetPrefab("bad"), nullptr);
    // The error is searched for as a substring. On failure the first captured line is printed, or
    // nothing if the log stayed empty.
    EXPECT_TRUE(log.Contains(GetParam().error)) << (log.Lines().empty() ? "" : log.Lines().front().text);
}

// Only ZeroMass spells out the file name and the full path; the other cases match a later part of
// the message. HugeMass is a valid double, but 1e300 is far beyond the largest float, about
// 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsPrefabErrorTest,
    ::testing::Values(
        BadField{"ZeroMass", R"({"type": "Rigidbody", "mass": 0})",
                 "bad.json: /children/0/components/0/mass: expected a number above 0, found 0"},
        BadField{"HugeMass", R"({"type": "Rigidbody", "mass": 1e300})",
                 "/components/0/mass: expected a number that fits the field"},
        BadField{"NegativeDrag", R"({"type": "Rigidbody", "drag": -1})",
                 "/components/0/drag: expected a number of 0 or more, found -1"},
        BadField{"UnknownConstraint", R"({"type": "Rigidbody", "constraints": ["FreezeRotationW"]})",
                 R"(/components/0/constraints/0: expected one of "None", "FreezePositionX")"},
        BadField{"FlatBox", R"({"type": "BoxCollider", "size": [1, 0, 1]})",
                 "/components/0/size: expected three sizes above 0, found [1,0,1]"},
        BadField{"CapsuleAxis", R"({"type": "CapsuleCollider", "direction": "W"})",
                 R"(/components/0/direction: expected one of "X", "Y", "Z", found "W")"},
        BadField{"WheelRadius", R"({"type": "WheelCollider", "radius": "big"})",
                 R"(/components/0/radius: expected a number, found "big")"},
        BadField{"UnknownField", R"({"type": "SphereCollider", "radiuss": 1})",
                 R"(unknown field "radiuss" of SphereCollider (known: isTrigger, centre, radius))"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
