#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "city/TrafficWorld.h"
#include "city/traffic/ModelNpc.h"
#include "city/traffic/SNpcKnockover.h"
#include "city/traffic/SNpcWalk.h"
#include "engine/scene/Rotations.h"

namespace city_tests {
namespace {

using City::Traffic::ModelNpc;
using City::Traffic::SNpcKnockover;
using City::Traffic::SNpcWalk;

constexpr const char* kSquare = R"("path": [[0, 0, 0], [14, 0, 0], [14, 0, 14], [0, 0, 14]])";

class KnockoverNpcTest : public ::testing::Test, public TrafficWorld {
protected:
    ModelNpc& Walker(const std::string& fields = kSquare) {
        ModelNpc* npc = SpawnWalker(fields).FindComponent<ModelNpc>();
        Steps(1);
        return *npc;
    }

    // The car hitting the member from the -x side.
    static engine::ContactPoint SideContact() {
        engine::ContactPoint contact;
        contact.normal = {-1.0f, 0.0f, 0.0f};  // out of the member, towards the car
        return contact;
    }

    // Runs frames until the member walks again; the number of frames it took.
    int UntilWalking(ModelNpc& npc, int limit = 500) {
        for (int frame = 1; frame <= limit; ++frame) {
            Steps(1);
            if (npc.FSM->CompareState<SNpcWalk>()) return frame;
        }
        return -1;
    }
};

TEST_F(KnockoverNpcTest, ARamCostsOneRatingAndAlittleHealthHalvesTheCarsSpeedAndThrowsTheMember) {
    ModelNpc& npc = Walker();
    engine::Rigidbody& body = *npc.rb.Get();
    body.SetVelocity(glm::vec3(0.0f));
    carBody->SetVelocity({10.0f, 0.0f, 0.0f});

    npc.Signal(car->Knock(SideContact()));

    EXPECT_TRUE(npc.FSM->CompareState<SNpcKnockover>());
    EXPECT_TRUE(npc.Ragdoll.Value());
    EXPECT_EQ(rating.rating.Value(), -1);
    EXPECT_FLOAT_EQ(car->damage, 0.05f);
    EXPECT_NEAR(glm::distance(carBody->Velocity(), glm::vec3(5, 0, 0)), 0.0f, 1e-4f);
    // Thrown up and away from the car: forceMultiplier × (2 up - normal).
    EXPECT_NEAR(glm::distance(body.Velocity(), glm::vec3(1, 2, 0)), 0.0f, 1e-4f);
    EXPECT_EQ(body.Constraints(), 0u) << "free to tumble";
    EXPECT_FLOAT_EQ(body.Drag(), 0.1f);
    EXPECT_FLOAT_EQ(body.AngularDrag(), 1.0f);

    // It spins: the torque of 1000 about a random axis shows within a step.
    Steps(1);
    EXPECT_GT(glm::length(body.AngularVelocity()), 0.5f);
}

TEST_F(KnockoverNpcTest, RammingAMemberThatIsAlreadyDownCostsNothingMore) {
    ModelNpc& npc = Walker();
    carBody->SetVelocity({10.0f, 0.0f, 0.0f});
    npc.Signal(car->Knock(SideContact()));
    Steps(5);
    carBody->SetVelocity({8.0f, 0.0f, 0.0f});
    npc.Signal(car->Knock(SideContact()));
    npc.Signal(car->Knock(SideContact()));
    EXPECT_EQ(rating.updates, 1);
    EXPECT_EQ(car->hits, 1);
    EXPECT_NEAR(glm::distance(carBody->Velocity(), glm::vec3(8, 0, 0)), 0.0f, 1e-4f) << "no second slow-down";
}

TEST_F(KnockoverNpcTest, TuningValuesOfTheMemberSetWhatTheRamCosts) {
    ModelNpc& npc = Walker(std::string(kSquare) +
                           R"(, "collisionPenalty": 3, "collisionDamage": 0.2, "collisionFeedback": 0.25,
                               "forceMultiplier": 4)");
    engine::Rigidbody& body = *npc.rb.Get();
    body.SetVelocity(glm::vec3(0.0f));
    carBody->SetVelocity({0.0f, 0.0f, 12.0f});
    engine::ContactPoint contact;
    contact.normal = {0.0f, 0.0f, -1.0f};
    npc.Signal(car->Knock(contact));
    EXPECT_EQ(rating.rating.Value(), -3);
    EXPECT_FLOAT_EQ(car->damage, 0.2f);
    EXPECT_NEAR(glm::distance(carBody->Velocity(), glm::vec3(0, 0, 9)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(body.Velocity(), glm::vec3(0, 8, 4)), 0.0f, 1e-4f);
}

TEST_F(KnockoverNpcTest, AfterItsDelayTheMemberComesBackMidwayBeforeTheWaypointFarthestFromTheCar) {
    ModelNpc& npc = Walker();
    npc.Signal(car->Knock(SideContact()));
    // Lying out of the way, so its own body does not crowd the spot it comes back to.
    npc.rb.Get()->SetPosition({200.0f, 0.0f, 200.0f});
    const int frames = UntilWalking(npc);
    // 1.5 s of 0.02 s frames: the delay ends in the 75th frame, give or take one of rounding.
    EXPECT_GE(frames, 74);
    EXPECT_LE(frames, 76);

    // The car waits at (0, 0.8, -80): waypoint 2 (14, 0, 14) is the farthest.
    const engine::Rigidbody& body = *npc.rb.Get();
    EXPECT_FALSE(npc.Ragdoll.Value());
    EXPECT_EQ(npc.curIndex, 2);
    EXPECT_LT(glm::distance(body.Position(), glm::vec3(14, 0, 7)), 0.1f);
    EXPECT_FLOAT_EQ(body.Drag(), 20.0f);
    EXPECT_EQ(body.Constraints(),
              static_cast<std::uint32_t>(engine::RigidbodyConstraint::FreezeRotationX) |
                  static_cast<std::uint32_t>(engine::RigidbodyConstraint::FreezeRotationZ));
    const glm::vec3 facing = body.Rotation() * engine::kWorldForward;
    EXPECT_NEAR(glm::distance(facing, glm::vec3(0, 0, 1)), 0.0f, 0.05f) << "faces waypoint 2, upright";

    // And walks on, and can be knocked over again.
    Steps(100);
    EXPECT_GT(npc.rb.Get()->Position().z, 8.0f);
    npc.Signal(car->Knock(SideContact()));
    EXPECT_EQ(rating.updates, 2);
}

TEST_F(KnockoverNpcTest, OnEqualDistanceFromTheCarTheLaterWaypointIsChosen) {
    ModelNpc& npc = Walker();
    npc.Signal(car->Knock(SideContact()));
    npc.rb.Get()->SetPosition({200.0f, 0.0f, 200.0f});
    carBody->SetPosition({7.0f, 0.6f, 100.0f});  // waypoints 0 and 1 as far from it
    ASSERT_GT(UntilWalking(npc), 0);
    EXPECT_EQ(npc.curIndex, 1);
    EXPECT_LT(glm::distance(npc.rb.Get()->Position(), glm::vec3(7, 0, 0)), 0.1f);
}

TEST_F(KnockoverNpcTest, ACrowdedComebackSpotStepsBackAlongThePath) {
    ModelNpc& npc = Walker();
    npc.Signal(car->Knock(SideContact()));
    npc.rb.Get()->SetPosition({200.0f, 0.0f, 200.0f});
    // Blocks within 5 m of the middles before waypoints 2 and 1.
    SpawnWall({14, 1, 7}, {1, 2, 1});
    SpawnWall({7, 1, 0}, {1, 2, 1});
    ASSERT_GT(UntilWalking(npc), 0);
    EXPECT_EQ(npc.curIndex, 0);
    EXPECT_LT(glm::distance(npc.rb.Get()->Position(), glm::vec3(0, 0, 7)), 0.1f);
}

TEST_F(KnockoverNpcTest, TheCarRunningIntoAWalkerKnocksItOverOnceAndItGetsUpLater) {
    ModelNpc& npc = Walker(R"("path": [[0, 0, 0], [0, 0, 30]], "forceMultiplier": 4)");
    const glm::vec3 start = npc.rb.Get()->Position();
    carBody->SetPosition(start + glm::vec3(-6.0f, 0.6f, 0.0f));
    carBody->SetVelocity({12.0f, 0.0f, 0.0f});
    float highest = start.y;
    for (int step = 0; step < 40; ++step) {
        Steps(1);
        highest = std::max(highest, npc.rb.Get()->Position().y);
    }
    EXPECT_TRUE(npc.Ragdoll.Value());
    EXPECT_EQ(rating.updates, 1) << "one ram, however many contacts";
    EXPECT_FLOAT_EQ(car->damage, 0.05f);
    EXPECT_GT(highest, start.y + 0.3f) << "thrown up";
    EXPECT_GT(UntilWalking(npc), 0);
    EXPECT_FALSE(npc.Ragdoll.Value());
}

}  // namespace
}  // namespace city_tests
