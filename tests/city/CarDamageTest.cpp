/*
 * Checks that a car's dent, smoke and loose roof part follow the health held by the garage. The
 * fixture spawns the car, gives three binders one border and lets the physics settle. The tests
 * then write the gear value and read the mesh, the smoke object and the part's rigidbody straight
 * away, so the binders have to react within the write itself. Simulated time is needed just for
 * the part to fall or ride along.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "city/car/CarDamageBinders.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/render/MeshRenderer.h"
#include "tests/city/CarWorld.h"

namespace city_tests {
namespace {

using City::Car::ZBindCarBlend;
using City::Car::ZBindCarFx;
using City::Car::ZBindCarPart;

// The shipped car with its dent and smoke binders set to one border, and a loose roof part
// bound to it as well.
class CarDamage : public CarWorld {
protected:
    static constexpr float kBorder = 0.4f;

    void SetUp() override {
        Floor();
        SpawnCar();
        carObject->FindChild("Body")->FindComponent<ZBindCarBlend>()->hpBorder = kBorder;
        carObject->FindChild("SmokeFx")->FindComponent<ZBindCarFx>()->hpBorder = kBorder;
        part = &world.CreateObject("RoofBox", carObject);
        part->GetTransform().SetLocalPosition({0, 2.5f, -0.5f});
        part->AddComponent<engine::BoxCollider>().SetSize({0.3f, 0.2f, 0.3f});
        partBody = &part->AddComponent<engine::Rigidbody>();
        partBody->SetMass(5);
        auto& binder = part->AddComponent<ZBindCarPart>();
        binder.key = "Health";
        binder.hpBorder = kBorder;
        RunFor(0.5);
    }
    float Dent() {
        return carObject->FindChild("Body")
            ->FindComponentInChildren<engine::SkinnedMeshRenderer>()
            ->GetBlendShapeWeight(0);
    }
    bool Smoking() { return carObject->FindChild("SmokeFx")->IsActiveSelf(); }

    engine::SceneObject* part = nullptr;
    engine::Rigidbody* partBody = nullptr;
};

TEST_F(CarDamage, DentSmokeAndLoosePartsTurnOnAtTheBorder) {
    // The rows run in order on one car, so the last also proves recovery from below zero. At
    // exactly 0.4 the dent and the part switch but the smoke does not: the first two include the
    // border, while smoke needs health below it.
    const struct {
        float health;
        float dent;
        bool smoke;
        bool partLoose;
    } cases[] = {
        {1.0f, 0, false, false},  {0.41f, 0, false, false}, {kBorder, 100, false, true},
        {0.39f, 100, true, true}, {-0.5f, 100, true, true}, {0.8f, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.health);
        garage.Gear().SetValue(c.health * kDurability);
        EXPECT_FLOAT_EQ(Dent(), c.dent);
        EXPECT_EQ(Smoking(), c.smoke);
        EXPECT_EQ(partBody->IsKinematic(), !c.partLoose);
        EXPECT_EQ(partBody->UseGravity(), c.partLoose);
    }
}

TEST_F(CarDamage, ALoosePartHopsOffAndIsPutBackWhenTheCarIsRepaired) {
    const glm::vec3 restPosition = part->GetTransform().LocalPosition();
    EXPECT_TRUE(partBody->IsKinematic());
    garage.Gear().SetValue(0.1f);
    // Read before a physics step runs, because gravity would already eat into the hop.
    EXPECT_NEAR(partBody->Velocity().y, 1.0f, 0.05f) << "an upward hop of 1 m/s";
    RunFor(2.0);
    EXPECT_GT(glm::length(part->GetTransform().LocalPosition() - restPosition), 0.5f) << "fell off the car";

    garage.RefillHealth();
    // No step runs after the refill, so the part must be back in place at once. The drive that
    // follows shows it is also carried along again.
    EXPECT_TRUE(partBody->IsKinematic());
    EXPECT_FALSE(partBody->UseGravity());
    EXPECT_LT(glm::length(part->GetTransform().LocalPosition() - restPosition), 1e-4f);
    Stick({0, 1});
    RunFor(1.0);
    EXPECT_LT(glm::length(part->GetTransform().LocalPosition() - restPosition), 1e-3f)
        << "rides on the car again";
}

TEST_F(CarWorld, WithoutAHealthToFollowTheCarDoesNotSmoke) {
    // Released before the car is spawned, so its binders start with no garage to find.
    KelCommon::Core::ObservableService<Core::Garage::IGarage>::Release(&garage);
    Floor();
    SpawnCar();
    RunFor(0.1);
    EXPECT_FALSE(carObject->FindChild("SmokeFx")->IsActiveSelf());
}

}  // namespace
}  // namespace city_tests
