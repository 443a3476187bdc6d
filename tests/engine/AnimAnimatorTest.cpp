/*
 * Exercises an engine Animator on a small figure: how state weights share out during fades, and
 * how the figure's parts are posed as a result. A fixture builds the figure in a World that runs
 * on a hand-moved clock. Some tests call the animator's own Advance to feed it exact seconds,
 * while others move the clock and run a world frame, so that disabling and distance from the eye
 * take effect. A second fixture adds a twin figure far from the eye and compares how often the two
 * are posed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "support/LogCapture.h"

namespace {

// A character with the usual parts under its animator.
class AnimAnimatorTest : public ::testing::Test {
protected:
    AnimAnimatorTest() : world(clock) {
        auto& root = world.CreateObject("Customer");
        auto& body = world.CreateObject("Body", &root);
        for (const char* part : {"Head", "ArmL", "ArmR", "LegL", "LegR"}) {
            auto& object = world.CreateObject(part, &body);
            // With the figure at the origin, this puts the head at a height of 1, level with the
            // target in the look-at test, so the turn expected there is a plain yaw.
            object.GetTransform().SetLocalPosition({0, 1, 0});
        }
        animator = &root.AddComponent<engine::Animator>();
    }

    // Looks the part up by name each time and does not check for null, so the name has to exist.
    // The twin in the later fixture uses the same part names, which is why its leg is reached
    // through its own root instead.
    engine::Transform& Part(const char* name) { return world.FindByName(name)->GetTransform(); }

    // Must stay declared before the world, which is constructed with it and is destroyed first.
    engine::ManualClock clock;
    engine::World world;
    engine::Animator* animator = nullptr;
};

TEST_F(AnimAnimatorTest, StartsInTheDefaultStateAtFullWeight) {
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(animator->StateWeight("Idle"), 1.0f);
}

TEST_F(AnimAnimatorTest, CrossFadeMovesWeightLinearlyOverItsDuration) {
    animator->CrossFade("Walk", 0.25f);
    EXPECT_EQ(animator->CurrentState(), "Walk");
    // 0.1 s of a 0.25 s fade is 0.4 of the way, and Idle keeps the remaining 0.6.
    animator->Advance(0.1f);
    EXPECT_NEAR(animator->StateWeight("Walk"), 0.4f, 1e-5f);
    EXPECT_NEAR(animator->StateWeight("Idle"), 0.6f, 1e-5f);
    animator->Advance(0.15f);
    EXPECT_FLOAT_EQ(animator->StateWeight("Walk"), 1.0f);
    EXPECT_FLOAT_EQ(animator->StateWeight("Idle"), 0.0f);
}

// A fade that interrupts another: the states fading out keep their proportions and all weights
// add up to one throughout.
TEST_F(AnimAnimatorTest, InterruptedFadeSharesTheRestInProportion) {
    animator->CrossFade("Walk", 0.25f);
    animator->Advance(0.1f);  // Idle 0.6, Walk 0.4
    animator->CrossFade("Seat", 0.2f);
    // Half of the new 0.2 s fade gives Seat 0.5. The other 0.5 is split 0.6 to 0.4 as it stood at
    // the interruption: 0.5 * 0.6 = 0.3 for Idle and 0.5 * 0.4 = 0.2 for Walk.
    animator->Advance(0.1f);
    EXPECT_NEAR(animator->StateWeight("Seat"), 0.5f, 1e-5f);
    EXPECT_NEAR(animator->StateWeight("Idle"), 0.3f, 1e-5f);
    EXPECT_NEAR(animator->StateWeight("Walk"), 0.2f, 1e-5f);
    animator->Advance(0.1f);
    EXPECT_FLOAT_EQ(animator->StateWeight("Seat"), 1.0f);
    EXPECT_FLOAT_EQ(animator->StateWeight("Walk") + animator->StateWeight("Idle"), 0.0f);
}

TEST_F(AnimAnimatorTest, FadingBackToAStateStillFadingOutStartsItAfresh) {
    animator->CrossFade("Walk", 0.2f);
    animator->Advance(0.1f);  // Idle 0.5, Walk 0.5
    animator->CrossFade("Idle", 0.2f);
    // Idle drops from 0.5 straight to zero instead of climbing on from where it was. Walk is then
    // the lone state fading out, so halfway through the fade the two stand at 0.5 each.
    EXPECT_FLOAT_EQ(animator->StateWeight("Idle"), 0.0f);
    animator->Advance(0.1f);
    EXPECT_NEAR(animator->StateWeight("Idle"), 0.5f, 1e-5f);
    EXPECT_NEAR(animator->StateWeight("Walk"), 0.5f, 1e-5f);
}

TEST_F(AnimAnimatorTest, ZeroDurationSwitchesAtOnceAndUnknownStatesAreRefused) {
    animator->CrossFade("Happy", 0.0f);
    // No Advance comes between the call and this check: a fade of zero length is complete as soon
    // as it is asked for.
    EXPECT_FLOAT_EQ(animator->StateWeight("Happy"), 1.0f);
    testing_support::LogCapture log;
    animator->CrossFade("Dance", 0.25f);
    // The refused fade must leave the current state as it was, not merely log the warning.
    EXPECT_EQ(animator->CurrentState(), "Happy");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Animator on Customer has no state \"Dance\""), 1);
}

TEST_F(AnimAnimatorTest, SeatBendsTheLegsAndDisabledAnimatorHoldsThePose) {
    animator->Play("Seat");
    clock.Advance(0.1);
    world.RunFrame();
    const glm::quat seated = Part("LegL").LocalRotation();
    EXPECT_GT(glm::degrees(glm::angle(seated)), 80.0f);
    animator->SetEnabled(false);
    // Walk at full weight would move the leg out of its bend of over 80 degrees on the next pose.
    // An exactly equal rotation after the frame therefore shows that no pose was written.
    animator->CrossFade("Walk", 0.0f);
    clock.Advance(0.1);
    world.RunFrame();
    EXPECT_EQ(Part("LegL").LocalRotation(), seated) << "no OnFrame while disabled";
}

TEST_F(AnimAnimatorTest, WalkStrideFollowsTheSpeedParameter) {
    animator->Play("Walk");
    animator->SetFloat("Speed", 0.0f);
    animator->Advance(0.13f);
    // The clip has moved on by 0.13 s, yet at speed 0 the leg stays at rest.
    EXPECT_NEAR(glm::angle(Part("LegL").LocalRotation()), 0.0f, 1e-3f);
    animator->SetFloat("Speed", 1.0f);
    // Advancing by zero poses the parts again at the same clip time, so Speed is the one thing
    // that changed between the two angles.
    animator->Advance(0.0f);
    EXPECT_GT(glm::degrees(glm::angle(Part("LegL").LocalRotation())), 20.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f);
    // A parameter that was never set gives back the caller's fallback.
    EXPECT_FLOAT_EQ(animator->GetFloat("Missing", 7.0f), 7.0f);
}

TEST_F(AnimAnimatorTest, LookAtTurnsTheHeadByItsWeight) {
    animator->Play("Idle");
    animator->SetLookAtPosition({10, 1, 0});  // to the right (+x)
    animator->SetLookAtWeight(1.0f);
    animator->Advance(0.0f);
    // Forward is +z here, so the head's world rotation applied to +z is the direction it faces.
    const glm::vec3 facing = Part("Head").Rotation() * glm::vec3(0, 0, 1);
    EXPECT_GT(facing.x, 0.2f) << "turned towards +x";
    // atan2(x, z) is 0 degrees along +z and 90 along +x. The target lies at 90, but the head stops
    // at about 75.
    EXPECT_NEAR(glm::degrees(std::atan2(facing.x, facing.z)), 75.0f, 1.0f) << "within the neck's range";
    animator->SetLookAtWeight(0.0f);
    // Weight zero brings the head back to straight ahead in a single pose, so the earlier turn
    // must not linger in the transform.
    animator->Advance(0.0f);
    EXPECT_NEAR((Part("Head").Rotation() * glm::vec3(0, 0, 1)).x, 0.0f, 1e-4f);
}

// Values that are not numbers come from broken game data; the parts must keep real poses.
TEST_F(AnimAnimatorTest, ParametersAndLookTargetsThatAreNotNumbersLeaveThePoseAlone) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    animator->Play("Walk");
    animator->SetFloat("Speed", 0.5f);
    // A good value goes in first, so that the check can tell a refused NaN (still 0.5) from one
    // that reset the parameter.
    animator->SetFloat("Speed", nan);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    animator->SetLookAtPosition({nan, 1, 0});
    animator->SetLookAtWeight(1.0f);
    animator->Advance(0.3f);
    animator->SetLookAtPosition({10, 1, 0});
    // The bad value and the good one trade places: first a NaN target at full weight, now a real
    // target with a NaN weight. The NaN weight has to read back as 0, not as the earlier 1.
    animator->SetLookAtWeight(nan);
    animator->Advance(0.3f);
    EXPECT_EQ(animator->LookAtWeight(), 0.0f);
    for (const char* part : {"Body", "Head", "ArmL", "LegL"}) {
        const glm::quat q = Part(part).LocalRotation();
        // A NaN or infinity in one component carries through the sum, so a single check covers the
        // four.
        EXPECT_TRUE(std::isfinite(q.x + q.y + q.z + q.w)) << part;
    }
}

}  // namespace

namespace {

// The animator as the frame loop runs it, the eye at 5 m from the fixture's figure, and a twin
// of it `metres` further on, or as far behind the eye.
class AnimAnimatorViewTest : public AnimAnimatorTest {
protected:
    void SetUpTwin(float metres, bool behind) {
        auto& root = world.CreateObject("Twin");
        // The eye is at z = 5 looking along -z. In front, 80 gives z = -80, which is 85 m from the
        // eye; behind, 25 gives z = 30, which is 25 m from it.
        root.GetTransform().SetPosition({0, 0, behind ? 5.0f + metres : -metres});
        auto& body = world.CreateObject("Body", &root);
        for (const char* part : {"Head", "ArmL", "ArmR", "LegL", "LegR"}) {
            auto& object = world.CreateObject(part, &body);
            object.GetTransform().SetLocalPosition({0, 1, 0});
        }
        // The search starts at the twin's root because both figures have a LegL.
        twinLeg = &world.FindByName("Twin")->FindDescendant("LegL")->GetTransform();
        root.AddComponent<engine::Animator>().Play("Walk");
        // Both walks start from the beginning of the clip together.
        animator->Play("Idle");
        animator->Play("Walk");
        world.SetViewpoint({glm::vec3(0, 1, 5), glm::vec3(0, 0, -1)});
        Frame();  // both start
    }
    void Frame() {
        clock.Advance(1.0 / 60.0);
        world.RunFrame();
    }
    engine::Transform* twinLeg = nullptr;
};

TEST_F(AnimAnimatorViewTest, NearTheEyeEveryFrameIsPosedAndFarOrBehindItEveryFourthInStep) {
    for (const auto& [metres, behind] : {std::pair{80.0f, false}, std::pair{25.0f, true}}) {
        SCOPED_TRACE(std::to_string(metres) + (behind ? " m behind the eye" : " m beyond the figure"));
        SetUpTwin(metres, behind);
        int nearMoves = 0;
        int twinMoves = 0;
        // Sixteen frames hold four whole rounds of four, so the twin's count is 4 whichever frame
        // of a round its turn falls on.
        for (int i = 0; i < 16; ++i) {
            const glm::quat nearBefore = Part("LegL").LocalRotation();
            const glm::quat twinBefore = twinLeg->LocalRotation();
            Frame();
            nearMoves += Part("LegL").LocalRotation() != nearBefore;
            if (twinLeg->LocalRotation() == twinBefore) continue;
            ++twinMoves;
            // Posed less often, but where its clip has got to: the same stride as the near one.
            const glm::quat near = Part("LegL").LocalRotation();
            const glm::quat twin = twinLeg->LocalRotation();
            // A quaternion and its negative are the same rotation, hence the absolute value; 1
            // means the two legs agree.
            EXPECT_NEAR(std::abs(glm::dot(near, twin)), 1.0f, 1e-4f) << "frame " << i;
        }
        EXPECT_EQ(nearMoves, 16);
        EXPECT_EQ(twinMoves, 4);
        // The next pass creates another Twin and finds it by name, so this one must be gone by
        // then; the extra frame lets the world finish the removal.
        world.FindByName("Twin")->Destroy();
        Frame();
    }
}

}  // namespace
