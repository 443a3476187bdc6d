/*
 * Puts the car into each town's scenery at the spawn point named by that town's level file, then
 * checks that it lands, can drive off and is charged once for a crash. The spawn pose is read from
 * the level's JSON, without instantiating the level itself. Every test first lands the car and
 * then drives it with the stick, using the rating as its crash counter.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/physics/WheelCollider.h"
#include "engine/scene/Rotations.h"
#include "tests/city/CarWorld.h"

namespace city_tests {
namespace {

struct Town {
    const char* level;  // where the spawn point is placed
    const char* scenery;
};

const Town kTowns[] = {{"city_tutorial", "env_city_tutorial"},
                       {"city_1", "env_city_1"},
                       {"city_2", "env_city_2"},
                       {"city_3", "env_city_3"}};

class CarInTown : public CarWorld, public ::testing::WithParamInterface<Town> {
protected:
    // The spawn point's pose as the level file places it.
    void PlaceSpawnAsInLevel() {
        // Failures in here are fatal ones, which gtest permits just in functions returning void
        // and which end this function alone. The tests therefore wrap the landing in
        // ASSERT_NO_FATAL_FAILURE.
        const nlohmann::json* file = world.Resources().GetJson(std::string("prefabs/") + GetParam().level);
        ASSERT_NE(file, nullptr);
        for (const auto& child : (*file)["children"]) {
            if (child.value("name", "") != "Spawn") continue;
            const auto& transform = child["transform"];
            const auto p = transform["position"].get<std::vector<float>>();
            // A level may leave out the rotation, which then counts as zero; a Spawn without a
            // position makes the lookup throw.
            const auto r = transform.value("rotation", std::vector<float>{0, 0, 0});
            spawnPoint->GetTransform().SetPosition({p[0], p[1], p[2]});
            spawnPoint->GetTransform().SetRotation(engine::EulerDegrees({r[0], r[1], r[2]}));
            return;
        }
        FAIL() << GetParam().level << " has no Spawn";
    }
    // The town's scenery with the car put down where the level starts it, settled for a second.
    void LandAtTheSpawnPoint() {
        ASSERT_NE(world.Instantiate(GetParam().scenery), nullptr);
        // The spawn point has to be moved before Respawn, which takes the car's pose from it.
        PlaceSpawnAsInLevel();
        SpawnCar();
        Car().Respawn();
        RunFor(1.0);
    }
};

TEST_P(CarInTown, TheCarLandsAtTheSpawnPointAndDrivesOffDownTheStreet) {
    if (!world.Resources().HasPrefab(GetParam().level))
        GTEST_SKIP() << "no level file " << GetParam().level << " yet to take the spawn point from";
    ASSERT_NO_FATAL_FAILURE(LandAtTheSpawnPoint());
    const glm::vec3 start = carObject->GetTransform().Position();
    // Compared in the ground plane alone, since the height changes while the car settles on its
    // springs.
    EXPECT_LT(glm::length(glm::vec2(start.x, start.z) - glm::vec2(spawnPoint->GetTransform().Position().x,
                                                                  spawnPoint->GetTransform().Position().z)),
              0.05f);
    for (auto* wheel : carObject->FindComponentsInChildren<engine::WheelCollider>())
        EXPECT_TRUE(wheel->IsGrounded());

    Stick({0, 1});
    RunFor(2.0);
    Release();
    RunFor(1.0);
    const glm::vec3 end = carObject->GetTransform().Position();
    // The dot product measures the distance covered along the spawn point's facing, so sideways
    // travel adds nothing.
    EXPECT_GT(glm::dot(end - start, spawnPoint->GetTransform().Forward()), 8.0f)
        << "drove off the way it faced";
    EXPECT_NEAR(end.y, start.y, 0.1f);
    EXPECT_GT(Up(), 0.98f);
    EXPECT_EQ(rating.Rating().Value(), 50) << "no wall in the way";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

// Down the street at full throttle until the town's edge stops the car, then twenty seconds more
// with the stick held: one crash, one hit, however long the car is held against the wall.
TEST_P(CarInTown, HeldAgainstTheTownsEdgeTheCarIsChargedForOneCrash) {
    if (!world.Resources().HasPrefab(GetParam().level))
        GTEST_SKIP() << "no level file " << GetParam().level << " yet to take the spawn point from";
    ASSERT_NO_FATAL_FAILURE(LandAtTheSpawnPoint());
    Stick({0, 1});
    int before = rating.Rating().Value();
    // Stops at the first change of the rating; the limit of 3600 steps ends the loop if the car
    // never meets a wall. The assertion below then tells a single hit from a timeout or a larger
    // loss.
    for (int i = 0; i < 60 * 60 && rating.Rating().Value() == before; ++i) Steps(1);
    ASSERT_EQ(rating.Rating().Value(), before - 1) << "the street ends at a wall";
    before = rating.Rating().Value();
    RunFor(20.0);
    EXPECT_EQ(rating.Rating().Value(), before) << "still the same crash";
    EXPECT_LT(ForwardSpeed(), 1.0f) << "held against the wall";
}

INSTANTIATE_TEST_SUITE_P(EveryTown, CarInTown, ::testing::ValuesIn(kTowns),
                         [](const ::testing::TestParamInfo<Town>& town) {
                             // gtest accepts just letters, digits and underscores here, and the
                             // names must differ between towns.
                             return std::string(town.param.scenery);
                         });

}  // namespace
}  // namespace city_tests
