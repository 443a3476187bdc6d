/*
 * Checks the rotation helpers and the transform hierarchy by comparing computed poses with values
 * worked out by hand. The `RotationsTest` cases call free functions and need no world; the
 * `SceneTransformTest` cases build small parent and child chains in a fresh world and read poses
 * back through `GetTransform()`. Vectors are compared per component, rotations by the angle
 * between them, since two quaternions of opposite sign turn a vector the same way. No frame is run
 * here: the tests expect a transform change to show in the next read.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "SceneTestSupport.h"
#include "engine/scene/Rotations.h"

namespace {

using engine::EulerDegrees;

// Compares axis by axis, so a failure names the component that is off. The tolerance is absolute,
// in the units of the vector.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation, either sign.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
    EXPECT_NEAR(engine::AngleDegrees(a, b), 0.0f, 0.05f);
}

class SceneTransformTest : public ::testing::Test {
protected:
    scene_testing::ManualWorld run;
    // Refers into `run`, which has to stay declared above it because members are initialised in
    // declaration order.
    engine::World& world = run.world;
};

TEST(RotationsTest, AxesFollowTheLeftHandedYUpConvention) {
    // A positive yaw turns forward (+z) towards right (+x).
    ExpectNear(EulerDegrees({0, 90, 0}) * engine::kWorldForward, {1, 0, 0});
    // A positive pitch tips forward down.
    ExpectNear(EulerDegrees({90, 0, 0}) * engine::kWorldForward, {0, -1, 0});
    // A positive roll turns up towards -x.
    ExpectNear(EulerDegrees({0, 0, 90}) * engine::kWorldUp, {-1, 0, 0});
}

TEST(RotationsTest, EulerOrderIsRollThenPitchThenYaw) {
    // Three different angles about three different axes, so a swapped order or axis gives another
    // rotation. In the product below the rightmost factor acts on a vector first: roll, then
    // pitch, then yaw.
    glm::quat yaw = glm::angleAxis(glm::radians(30.0f), engine::kWorldUp);
    glm::quat pitch = glm::angleAxis(glm::radians(20.0f), engine::kWorldRight);
    glm::quat roll = glm::angleAxis(glm::radians(10.0f), engine::kWorldForward);
    ExpectSameRotation(EulerDegrees({20, 30, 10}), yaw * pitch * roll);
}

TEST(RotationsTest, EulerRoundTrips) {
    for (glm::vec3 degrees : {glm::vec3(0, 0, 0), glm::vec3(10, 20, 30), glm::vec3(-45, 170, -90),
                              glm::vec3(89, -30, 5), glm::vec3(0, 180, 0)}) {
        glm::vec3 back = engine::ToEulerDegrees(EulerDegrees(degrees));
        ExpectSameRotation(EulerDegrees(back), EulerDegrees(degrees));
        // A yaw of 180 and one of -180 are the same rotation, so the angles themselves are
        // compared only away from that seam. For (0, 180, 0) the rotation check above has to do.
        if (std::abs(degrees.y) < 179.0f) ExpectNear(back, degrees, 1e-2f);
    }
    // Straight down: the roll folds into the yaw, the rotation stays the same.
    ExpectSameRotation(EulerDegrees(engine::ToEulerDegrees(EulerDegrees({90, 40, 25}))),
                       EulerDegrees({90, 40, 25}));
}

TEST(RotationsTest, LookRotationPointsForwardAndKeepsUp) {
    glm::vec3 forward = glm::normalize(glm::vec3(1, 0.5f, 2));
    glm::quat q = engine::LookRotation(forward);
    ExpectNear(q * engine::kWorldForward, forward);
    // With right level there is no roll, but an upside-down pose would pass this too; the next
    // check on up rules that out.
    EXPECT_NEAR(glm::dot(q * engine::kWorldRight, engine::kWorldUp), 0.0f, 1e-5f) << "no roll";
    EXPECT_GT((q * engine::kWorldUp).y, 0.0f);
    // Degenerate inputs stay finite.
    ExpectSameRotation(engine::LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0));
    // Straight up is parallel to the world's up axis, which leaves the roll undetermined, so only
    // the forward direction is checked.
    ExpectNear(engine::LookRotation({0, 1, 0}) * engine::kWorldForward, {0, 1, 0});
}

TEST(RotationsTest, InterpolationsTakeTheShortWayAndClamp) {
    glm::quat a = EulerDegrees({0, 0, 0});
    glm::quat b = EulerDegrees({0, 90, 0});
    ExpectSameRotation(engine::Slerp(a, b, 0.5f), EulerDegrees({0, 45, 0}));
    // `-b` is the same rotation as `b` but lies on the far side of the quaternion sphere. Without
    // a sign flip the halfway point would be a yaw of -135 instead of 45.
    ExpectSameRotation(engine::Slerp(a, -b, 0.5f), EulerDegrees({0, 45, 0}));
    // Halfway, normalised linear and spherical interpolation agree by symmetry. At other fractions
    // they drift apart, so at 0.3 only the unit length is checked.
    ExpectSameRotation(engine::Nlerp(a, b, 0.5f), EulerDegrees({0, 45, 0}));
    ExpectSameRotation(engine::Slerp(a, b, 2.0f), b);
    EXPECT_NEAR(glm::length(engine::Nlerp(a, b, 0.3f)), 1.0f, 1e-6f);
}

TEST_F(SceneTransformTest, WorldPoseComposesThroughParents) {
    auto& parent = world.CreateObject("Parent");
    auto& child = world.CreateObject("Child", &parent);
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    child.GetTransform().SetLocalPosition({0, 0, 1});

    // Scale, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), the yaw of 90 turns
    // it to (2, 0, 0), and the parent's position makes it (12, 0, 0). The inverse calls below undo
    // the same steps backwards.
    ExpectNear(child.GetTransform().Position(), {12, 0, 0});
    ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});
    ExpectNear(parent.GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(child.GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 0});
}

TEST_F(SceneTransformTest, MovingAParentMovesCachedChildren) {
    auto& parent = world.CreateObject("Parent");
    auto& child = world.CreateObject("Child", &parent);
    auto& grandchild = world.CreateObject("Grandchild", &child);
    grandchild.GetTransform().SetLocalPosition({0, 1, 0});
    ExpectNear(grandchild.GetTransform().Position(), {0, 1, 0});  // caches the world pose

    // Taken after the read above, so the stamp belongs to the cached pose. It is compared only for
    // being different, not for a particular value.
    auto stamp = grandchild.GetTransform().PoseStamp();
    parent.GetTransform().SetPosition({5, 0, 0});
    ExpectNear(grandchild.GetTransform().Position(), {5, 1, 0});
    EXPECT_NE(grandchild.GetTransform().PoseStamp(), stamp);

    stamp = grandchild.GetTransform().PoseStamp();
    // Moves the middle of the chain, so the change has to reach the grandchild from a parent that
    // is not the root: (5, 0, 0) + (0, 0, 3) + (0, 1, 0).
    child.GetTransform().SetLocalPosition({0, 0, 3});
    ExpectNear(grandchild.GetTransform().Position(), {5, 1, 3});
    EXPECT_NE(grandchild.GetTransform().PoseStamp(), stamp);
}

TEST_F(SceneTransformTest, SettingWorldValuesUnderARotatedParent) {
    auto& parent = world.CreateObject("Parent");
    parent.GetTransform().SetPositionAndRotation({1, 2, 3}, EulerDegrees({0, 45, 0}));
    auto& child = world.CreateObject("Child", &parent);
    child.GetTransform().SetPosition({4, 5, 6});
    child.GetTransform().SetRotation(EulerDegrees({0, -30, 0}));
    ExpectNear(child.GetTransform().Position(), {4, 5, 6});
    ExpectSameRotation(child.GetTransform().Rotation(), EulerDegrees({0, -30, 0}));
    // The local yaw is what remains after taking the parent's away: -30 - 45 = -75.
    ExpectSameRotation(child.GetTransform().LocalRotation(), EulerDegrees({0, -75, 0}));
}

TEST_F(SceneTransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    auto& a = world.CreateObject("A");
    a.GetTransform().SetPositionAndRotation({10, 0, 0}, EulerDegrees({0, 90, 0}));
    a.GetTransform().SetLocalScale({2, 2, 2});
    auto& kept = world.CreateObject("Kept");
    kept.GetTransform().SetPositionAndRotation({1, 1, 1}, EulerDegrees({0, 30, 0}));
    auto& local = world.CreateObject("Local");
    local.GetTransform().SetLocalPosition({1, 1, 1});

    ASSERT_TRUE(kept.SetParent(&a, true));
    ExpectNear(kept.GetTransform().Position(), {1, 1, 1});
    ExpectSameRotation(kept.GetTransform().Rotation(), EulerDegrees({0, 30, 0}));
    // To keep a world scale of 1 under a parent scaled by 2, the local scale has to become one
    // half.
    ExpectNear(kept.GetTransform().LossyScale(), {1, 1, 1});

    ASSERT_TRUE(local.SetParent(&a, false));
    ExpectNear(local.GetTransform().LocalPosition(), {1, 1, 1});
    // Keeping the local values moves the object in the world: (1, 1, 1) doubles to (2, 2, 2),
    // turns to (2, 2, -2) and lands at (12, 2, -2).
    ExpectNear(local.GetTransform().Position(), a.GetTransform().TransformPoint({1, 1, 1}));

    ASSERT_TRUE(kept.SetParent(nullptr, true));
    ExpectNear(kept.GetTransform().Position(), {1, 1, 1});
}

TEST_F(SceneTransformTest, LookAtAndSetForward) {
    auto& object = world.CreateObject("A");
    object.GetTransform().SetPosition({0, 0, 0});
    object.GetTransform().LookAt({0, 0, -5});
    ExpectNear(object.GetTransform().Forward(), {0, 0, -1});
    ExpectNear(object.GetTransform().Up(), {0, 1, 0});
    // Not of unit length on purpose: only the direction counts.
    object.GetTransform().SetForward({3, 0, 0});
    ExpectNear(object.GetTransform().Forward(), {1, 0, 0});
    ExpectNear(object.GetTransform().Right(), {0, 0, -1});
    object.GetTransform().SetForward({0, 0, 0});  // ignored
    ExpectNear(object.GetTransform().Forward(), {1, 0, 0});
}

TEST_F(SceneTransformTest, TranslateAndRotate) {
    auto& object = world.CreateObject("A");
    object.GetTransform().SetEulerAngles({0, 90, 0});
    object.GetTransform().Translate({0, 0, 1});
    // Translation runs along the world's axes even though the object is turned; along its own
    // forward it would have ended at (1, 0, 0).
    ExpectNear(object.GetTransform().Position(), {0, 0, 1});
    // The yaw goes from 90 to 180 here and back to 90 with the world rotation below.
    object.GetTransform().RotateLocal(EulerDegrees({0, 90, 0}));
    ExpectNear(object.GetTransform().Forward(), {0, 0, -1});
    object.GetTransform().RotateWorld(EulerDegrees({0, -90, 0}));
    ExpectNear(object.GetTransform().Forward(), {1, 0, 0});
}

}  // namespace
