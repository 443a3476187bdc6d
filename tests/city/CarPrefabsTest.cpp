/*
 * Runs the same checks on every shipped car, so that a car's prefabs must supply what the game
 * code looks up by name or reference. The body prefab is tested alone for its wheels and dentable
 * mesh. The city prefab is spawned on a floor, checked for its wiring, driven straight and through
 * a hard turn, and then damaged and repaired through the garage. Most tests end by requiring that
 * no error was logged.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "city/car/WheelVehicle.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "support/ShippedCars.h"
#include "tests/city/CarWorld.h"

namespace city_tests {
namespace {

using City::Car::IPlayerCity;

// The parameter is the car's bare name; the tests append "_body" or "_city" to get the prefab.
class CarPrefabs : public CarWorld, public ::testing::WithParamInterface<std::string> {};

// The garage shows the same bodies: each has its four wheels as named children and a body mesh
// that can take a dent.
TEST_P(CarPrefabs, TheBodyHasItsNamedWheelsAndADentableShell) {
    engine::SceneObject* body = world.Instantiate(std::string(GetParam()) + "_body");
    ASSERT_NE(body, nullptr);
    for (const char* wheel : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
        engine::SceneObject* found = body->FindChild(wheel);
        ASSERT_NE(found, nullptr) << wheel;
        EXPECT_NE(found->FindComponentInChildren<engine::MeshRenderer>(), nullptr) << wheel;
        // The tyre's x scale is taken as its diameter, so the wheel's centre must lie one radius
        // above the ground: a scale of 0.7 needs a height of 0.35.
        EXPECT_NEAR(found->GetTransform().Position().y,
                    found->FindChild("Tyre")->GetTransform().LocalScale().x / 2, 1e-4f)
            << wheel << " stands on the ground";
    }
    EXPECT_NE(body->FindComponentInChildren<engine::SkinnedMeshRenderer>(), nullptr);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

TEST_P(CarPrefabs, TheCityCarIsAPlayerVehicleThatDrivesStraightOnAFlatFloor) {
    Floor();
    City::Car::ModelPlayerCar& model = SpawnCar(std::string(GetParam()) + "_city");
    EXPECT_EQ(carObject->Layer(), Layer("Vehicle"));
    EXPECT_TRUE(carObject->CompareTag("Player"));
    // The cast turns the model into its interface pointer, the type under which the service holds
    // it.
    EXPECT_EQ(KelCommon::Core::ObservableService<IPlayerCity>::Instance(), static_cast<IPlayerCity*>(&model));
    EXPECT_EQ(model.Camera().target.Get(), &carObject->GetTransform());
    EXPECT_GT(model.Camera().distance, 5.0f);
    auto& driver = *carObject->FindComponent<City::Car::WheelVehicle>();
    EXPECT_EQ(driver.driveWheel.size(), 2u);
    EXPECT_EQ(driver.turnWheel.size(), 2u);
    EXPECT_NE(driver.body.Get(), nullptr);
    EXPECT_GE(driver.steerAngle, 10.0f);
    EXPECT_LE(driver.steerAngle, 50.0f);
    EXPECT_NE(model.moneyText.Get(), nullptr);
    EXPECT_FALSE(model.moneyText->GetObject().IsActiveSelf()) << "the fare label waits for a fare";
    EXPECT_NE(model.hit.Get(), nullptr);
    EXPECT_NE(model.injure.Get(), nullptr);

    RunFor(1.0);
    // Taken after the car has settled, so the later height checks measure driving and not the drop
    // onto the springs.
    const float restHeight = carObject->GetTransform().Position().y;
    for (const auto& wheel : driver._wheels) EXPECT_TRUE(wheel->IsGrounded());
    const glm::vec3 start = carObject->GetTransform().Position();
    Stick({0, 1});
    RunFor(4.0);
    const glm::vec3 end = carObject->GetTransform().Position();
    EXPECT_GT(end.z - start.z, 10.0f);
    // The allowed drift grows with the distance: half a metre sideways for every ten metres
    // forward.
    EXPECT_LT(std::abs(end.x - start.x), 0.05f * (end.z - start.z)) << "drives straight";
    EXPECT_NEAR(end.y, restHeight, 0.1f) << "neither sinks into the floor nor takes off";
    EXPECT_GT(Up(), 0.98f);
    for (const auto& wheel : driver._wheels) EXPECT_TRUE(wheel->IsGrounded());

    // A hard turn at speed does not roll it over.
    Stick({1, 0.2f});
    RunFor(4.0);
    EXPECT_GT(Up(), 0.9f);
    EXPECT_NEAR(carObject->GetTransform().Position().y, restHeight, 0.15f);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

TEST_P(CarPrefabs, TheDamageBindersFollowTheHealth) {
    Floor();
    SpawnCar(std::string(GetParam()) + "_city");
    RunFor(0.1);
    engine::SceneObject& smoke = *carObject->FindChild("SmokeFx");
    auto& shell = *carObject->FindChild("Body")->FindComponentInChildren<engine::SkinnedMeshRenderer>();
    // The aerial is the part that comes loose here. While healthy its body is kinematic and must
    // keep its local position as the car drives.
    engine::SceneObject& aerial = *carObject->FindChild("Aerial");
    auto& aerialBody = *aerial.FindComponent<engine::Rigidbody>();
    const glm::vec3 aerialRest = aerial.GetTransform().LocalPosition();
    EXPECT_FALSE(smoke.IsActiveSelf());
    EXPECT_FLOAT_EQ(shell.GetBlendShapeWeight(0), 0.0f);
    EXPECT_TRUE(aerialBody.IsKinematic());

    Stick({0, 1});
    RunFor(1.0);
    EXPECT_LT(glm::length(aerial.GetTransform().LocalPosition() - aerialRest), 1e-3f) << "rides on the roof";
    Release();
    garage.Gear().SetValue(0.1f);
    // Smoke, dent and part are read right after the write, with no step in between, so the binders
    // must act on the change itself.
    EXPECT_TRUE(smoke.IsActiveSelf());
    EXPECT_FLOAT_EQ(shell.GetBlendShapeWeight(0), 100.0f);
    EXPECT_FALSE(aerialBody.IsKinematic());
    RunFor(3.0);
    // An up component below 0.8 means a lean of more than about 37 degrees. The height check after
    // it allows a little sinking into the floor but no fall through it.
    EXPECT_LT(aerial.GetTransform().Up().y, 0.8f) << "the aerial came off and toppled";
    EXPECT_GT(aerial.GetTransform().Position().y, -0.1f) << "and did not fall through anything";

    // The refill must undo all three effects at once, even though the aerial has been lying on the
    // floor.
    garage.RefillHealth();
    EXPECT_FALSE(smoke.IsActiveSelf());
    EXPECT_FLOAT_EQ(shell.GetBlendShapeWeight(0), 0.0f);
    EXPECT_TRUE(aerialBody.IsKinematic());
    EXPECT_LT(glm::length(aerial.GetTransform().LocalPosition() - aerialRest), 1e-4f);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

// The list comes from ShippedCarNames, so a car added there is tested without a change here. Each
// name also becomes the test's suffix and may therefore hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryCar, CarPrefabs, ::testing::ValuesIn(testing_support::ShippedCarNames()),
                         [](const ::testing::TestParamInfo<std::string>& car) { return car.param; });

}  // namespace
}  // namespace city_tests
