/*
 * Drives the taxi into a prefab pedestrian and a prefab cone and compares rating and gear with the
 * values read before the run. Each test drives in 0.02 s slices for at most 5 s and stops once the
 * hit shows, then runs on to check what follows: no second charge for the pedestrian, and for the
 * cone a taxi that keeps over half its speed and an object that disappears.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "city/CarWorld.h"
#include "city/traffic/KnockableObject.h"
#include "city/traffic/ModelNpc.h"
#include "city/traffic/RegisterTraffic.h"
#include "presentation/utils/Helpers.h"

namespace city_tests {
namespace {

using City::Traffic::KnockableObject;
using City::Traffic::ModelNpc;

// The shipped taxi driving into the shipped pedestrian and props: the contact reaches them
// through the car's own collision handling, and each pays for the hit once.
class KnockoverByTaxiTest : public CarWorld {
protected:
    KnockoverByTaxiTest() {
        // The factory must know the traffic components before the pedestrian and cone prefabs are
        // instantiated, and the fixed seed makes draws from the shared generator repeat between
        // runs.
        City::RegisterTrafficComponents(world.Factory());
        KelCommon::Utils::Helpers::Rnd().Seed(3);
        Floor();
    }

    // Drives straight ahead at full stick for `seconds`.
    void Drive(double seconds) {
        Stick({0.0f, 1.0f});
        RunFor(seconds);
    }
};

TEST_F(KnockoverByTaxiTest, TheTaxiKnocksOverAPedestrianInItsWayAndPaysForItOnce) {
    SpawnCar();
    engine::SceneObject& walker = *world.Instantiate("pedestrian");
    ModelNpc& npc = *walker.FindComponent<ModelNpc>();
    npc.path = {{-0.2f, 0.0f, 16.0f}, {0.2f, 0.0f, 16.0f}};  // standing in the road ahead
    const int ratingBefore = rating.Rating().Value();
    const float gearBefore = Gear();

    bool down = false;
    for (int step = 0; step < 250 && !down; ++step) {
        Drive(0.02);
        down = npc.Ragdoll.Value();
    }
    ASSERT_TRUE(down) << "the taxi reached the pedestrian";
    EXPECT_EQ(rating.Rating().Value(), ratingBefore - 1);
    EXPECT_NEAR(Gear(), gearBefore - 0.05f, 1e-4f);
    RunFor(0.5);
    EXPECT_EQ(rating.Rating().Value(), ratingBefore - 1) << "the rest of the pass costs nothing more";
    EXPECT_GT(npc.rb.Get()->Position().y, 0.3f) << "in the air";
}

TEST_F(KnockoverByTaxiTest, TheTaxiSendsAConeFlyingAndDrivesOn) {
    SpawnCar();
    engine::SceneObject& cone = *world.Instantiate("prop_cone");
    cone.GetTransform().SetPosition({0.0f, 0.0f, 12.0f});
    const auto alive = engine::WeakRef<engine::SceneObject>::To(&cone);
    const int ratingBefore = rating.Rating().Value();
    const float gearBefore = Gear();

    float highest = 0.0f;
    float speedAtHit = 0.0f;
    for (int step = 0; step < 250; ++step) {
        Drive(0.02);
        // Once the cone is removed its plain reference dangles, so the weak reference is asked
        // before cone is read.
        if (!alive) break;
        highest = std::max(highest, cone.GetTransform().Position().y);
        // 0 means no hit seen yet, so the speed is taken once, after the first slice that finds
        // the prop used.
        if (speedAtHit == 0.0f && cone.FindComponent<KnockableObject>()->used) speedAtHit = ForwardSpeed();
        if (highest > 1.0f && speedAtHit > 0.0f) break;
    }
    ASSERT_GT(speedAtHit, 0.0f) << "the taxi reached the cone";
    EXPECT_GT(highest, 1.0f) << "the cone flew";
    EXPECT_EQ(rating.Rating().Value(), ratingBefore - 1);
    EXPECT_NEAR(Gear(), gearBefore - 0.05f, 1e-4f);
    RunFor(0.2);
    EXPECT_GT(ForwardSpeed(), 0.5f * speedAtHit) << "a cone does not stop a taxi";
    RunFor(2.5);
    EXPECT_FALSE(alive) << "gone after its delay";
}

}  // namespace
}  // namespace city_tests
