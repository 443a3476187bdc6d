/*
 * Runs whole scenes of objects with physics components and checks that transforms, bodies, events
 * and queries agree. The usual path is to build objects, run a number of frames, and then read
 * transforms and the ContactLog components that recorded what each object was told. Further tests
 * change things in between, such as moving a transform, disabling a component or adding a
 * Rigidbody late, and check which side gives way. A frame advances the simulation by 0.02 s, which
 * the expected positions are worked out from.
 */
#include <gtest/gtest.h>

#include "PhysicsSceneTestSupport.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "support/LogCapture.h"

using physics_scene_testing::ContactLog;
using physics_scene_testing::PhysicsScene;

namespace {

// Used directly as a layer index, both for SetLayer and to build query masks.
constexpr int kEnvironment = 8;

TEST(PhysicsSceneTest, FallingBoxLandsAndBothObjectsHearTheCollision) {
    PhysicsScene scene;
    engine::SceneObject& floor = scene.Floor();
    auto& floorLog = floor.AddComponent<ContactLog>();
    engine::SceneObject& crate = scene.Object("Crate", glm::vec3(0.0f, 3.0f, 0.0f));
    // Takes full sizes, so a 1 m box starting at y = 3 has its underside at 2.5 and comes to rest
    // with its centre at 0.5.
    engine::Rigidbody& body = scene.DynamicBox(crate, glm::vec3(1.0f));
    auto& crateLog = crate.AddComponent<ContactLog>();

    // Three seconds, of which the fall takes about 0.7; the single collision in each log shows
    // that resting on the floor is not reported again.
    scene.Frames(150);

    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body.Position().y, 0.5f, 0.02f);
    ASSERT_EQ(crateLog.collisions.size(), 1u);
    ASSERT_EQ(floorLog.collisions.size(), 1u);
    const engine::Collision& crateSide = crateLog.collisions.front();
    const engine::Collision& floorSide = floorLog.collisions.front();
    // Each object gets its own view of the same contact: collider and rigidbody name the other
    // side, and the normal points at the receiver.
    EXPECT_EQ(crateSide.collider, floor.FindComponent<engine::BoxCollider>());
    // The floor has a collider but no Rigidbody, so there is no body to name.
    EXPECT_EQ(crateSide.rigidbody, nullptr);
    EXPECT_EQ(crateSide.Object(), &floor);
    EXPECT_EQ(floorSide.rigidbody, &body);
    ASSERT_FALSE(crateSide.contacts.empty());
    EXPECT_NEAR(crateSide.contacts.front().normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(floorSide.contacts.front().normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(crateSide.contacts.front().thisCollider, crate.FindComponent<engine::BoxCollider>());
    EXPECT_EQ(crateSide.contacts.front().otherCollider, crateSide.collider);
    float impact = std::sqrt(2.0f * 9.81f * 2.5f);
    // The crate falls 2.5 m and arrives at about 7 m/s. Each side is given its own velocity
    // relative to the other, so the floor sees the same speed with the sign turned.
    EXPECT_NEAR(crateSide.relativeVelocity.y, -impact, 0.3f);
    EXPECT_NEAR(floorSide.relativeVelocity.y, impact, 0.3f);
}

TEST(PhysicsSceneTest, TriggerEnterAndExitReachBothObjectsAndTheBodyAboveAChildCollider) {
    PhysicsScene scene;
    engine::SceneObject& zone = scene.Object("Zone", glm::vec3(0.0f));
    engine::BoxCollider& volume = scene.Box(zone, glm::vec3(2.0f));
    volume.SetTrigger(true);
    auto& zoneLog = zone.AddComponent<ContactLog>();

    engine::SceneObject& ball = scene.Object("Ball", glm::vec3(-4.0f, 0.0f, 0.0f));
    auto& body = ball.AddComponent<engine::Rigidbody>();
    // There is no floor here, and the ball has to pass straight through the zone.
    body.SetUseGravity(false);
    auto& ballLog = ball.AddComponent<ContactLog>();
    // The collider sits on a child while the Rigidbody is on the parent, so an event has to reach
    // both of these objects.
    engine::SceneObject& shell = scene.Object("Shell", glm::vec3(-4.0f, 0.0f, 0.0f), &ball);
    auto& sphere = shell.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(0.25f);
    auto& shellLog = shell.AddComponent<ContactLog>();
    // The collider finds the body on its parent at once, before any frame has run.
    EXPECT_EQ(sphere.AttachedRigidbody(), &body);
    body.SetVelocity(glm::vec3(5.0f, 0.0f, 0.0f));

    // At 5 m/s the sphere of radius 0.25 touches the zone from about x = -1.25 to 1.25, so it
    // enters and leaves well within the 2 s.
    scene.Frames(100);

    // The zone is told of the collider on the child, not of the body above it.
    EXPECT_EQ(zoneLog.entered, std::vector<engine::Collider*>{&sphere});
    EXPECT_EQ(zoneLog.exited, std::vector<engine::Collider*>{&sphere});
    EXPECT_EQ(shellLog.entered, std::vector<engine::Collider*>{&volume});
    EXPECT_EQ(shellLog.exited, std::vector<engine::Collider*>{&volume});
    EXPECT_EQ(ballLog.entered, std::vector<engine::Collider*>{&volume});
    EXPECT_EQ(ballLog.exited, std::vector<engine::Collider*>{&volume});
    // -4 + 5 * 2 = 6: the trigger has not slowed the ball, and the child has moved along with its
    // parent.
    EXPECT_NEAR(shell.GetTransform().Position().x, 6.0f, 0.01f);
}

// Walks along +z at walking speed every frame, the way the garage player does.
class Walker final : public engine::Component {
public:
    glm::vec3 velocity{0.0f, 0.0f, 4.0f};

protected:
    void OnFrame() override {
        // Needs a CharacterController on the same object, since the result is used without a
        // check. Called each frame, because the walk is asked for anew every time.
        GetObject().FindComponent<engine::CharacterController>()->SimpleMove(velocity);
    }
};

TEST(PhysicsSceneTest, WalkingCharacterEntersATriggerAndIsStoppedByAWall) {
    PhysicsScene scene;
    scene.Floor();
    engine::SceneObject& zone = scene.Object("Zone", glm::vec3(0.0f, 1.0f, 3.0f));
    engine::BoxCollider& volume = scene.Box(zone, glm::vec3(2.0f));
    volume.SetTrigger(true);
    auto& zoneLog = zone.AddComponent<ContactLog>();
    // A centre of 8.5 and a full depth of 1 put the near face at z = 8.
    engine::SceneObject& wall = scene.Object("Wall", glm::vec3(0.0f, 1.0f, 8.5f));
    wall.SetLayer(kEnvironment);
    scene.Box(wall, glm::vec3(10.0f, 2.0f, 1.0f));

    engine::SceneObject& player = scene.Object("Player", glm::vec3(0.0f));
    auto& controller = player.AddComponent<engine::CharacterController>();
    auto& playerLog = player.AddComponent<ContactLog>();
    player.AddComponent<Walker>();

    // 4 m/s for 3 s would cover 12 m, so the player is through the zone and held at the wall long
    // before the end.
    scene.Frames(150);

    // The controller counts as a collider itself, so the zone is told of it without any Rigidbody
    // on the player.
    EXPECT_EQ(zoneLog.entered, std::vector<engine::Collider*>{&controller});
    EXPECT_EQ(zoneLog.exited, std::vector<engine::Collider*>{&controller});
    EXPECT_EQ(playerLog.entered, std::vector<engine::Collider*>{&volume});
    // Stops one radius of 0.5 short of the wall's face at 8. The check after it allows no more
    // than a millimetre of overlap.
    EXPECT_NEAR(player.GetTransform().Position().z, 8.0f - 0.5f, 0.1f);
    EXPECT_LT(player.GetTransform().Position().z, 7.5f + 1e-3f);
    EXPECT_NEAR(player.GetTransform().Position().y, 0.0f, 0.05f);
    EXPECT_TRUE(controller.IsGrounded());
}

TEST(PhysicsSceneTest, GameCodeMovingATransformTeleportsItsBodyButAMovingParentDoesNot) {
    PhysicsScene scene;
    engine::SceneObject& holder = scene.Object("Holder", glm::vec3(0.0f));
    engine::SceneObject& crate = scene.Object("Crate", glm::vec3(0.0f), &holder);
    engine::Rigidbody& body = scene.DynamicBox(crate, glm::vec3(1.0f));
    body.SetUseGravity(false);
    body.SetVelocity(glm::vec3(1.0f, 0.0f, 0.0f));
    scene.Frames(10);
    // Ten frames of 0.02 s at 1 m/s.
    EXPECT_NEAR(crate.GetTransform().Position().x, 0.2f, 1e-3f);

    crate.GetTransform().SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    scene.Frame();
    // The body is moved to 10 first and then takes its step of 0.02, keeping the velocity it had.
    EXPECT_NEAR(body.Position().x, 10.02f, 1e-3f);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-4f);

    // This would carry the child up by 50 as well, but the crate's own transform was not written
    // to. The body therefore keeps its pose, and after the frame the crate is back at it.
    holder.GetTransform().SetPosition(glm::vec3(0.0f, 50.0f, 0.0f));
    scene.Frame();
    EXPECT_NEAR(body.Position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.0f, 1e-4f);
    // One more step of 0.02 along x, as if the parent had not moved.
    EXPECT_NEAR(crate.GetTransform().Position().x, 10.04f, 1e-3f);
}

TEST(PhysicsSceneTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    PhysicsScene scene;
    engine::SceneObject& pusher = scene.Object("Pusher", glm::vec3(0.0f));
    engine::Rigidbody& pusherBody = scene.DynamicBox(pusher, glm::vec3(1.0f));
    // From here on the transform drives the body and not the other way round.
    pusherBody.SetKinematic(true);
    engine::SceneObject& crate = scene.Object("Crate", glm::vec3(1.5f, 0.0f, 0.0f));
    scene.DynamicBox(crate, glm::vec3(1.0f)).SetUseGravity(false);
    for (int frame = 1; frame <= 50; ++frame) {
        // 0.05 m a frame is 2.5 m/s. The pusher's front face starts at 0.5 and meets the crate's
        // near side at 1.0 after about ten frames.
        pusher.GetTransform().SetPosition(glm::vec3(0.05f * frame, 0.0f, 0.0f));
        scene.Frame();
    }
    // The tolerance is just over one frame's move of 0.05, so the body may trail its transform by
    // a frame.
    EXPECT_NEAR(pusherBody.Position().x, 2.5f, 0.06f);
    // With the pusher at 2.5 the two boxes touch when the crate is at 3.5; 0.1 is left for overlap
    // and for that delay.
    EXPECT_GT(crate.GetTransform().Position().x, 3.4f);
}

TEST(PhysicsSceneTest, DisablingTheRigidbodyLeavesItsCollidersStaticAndEnablingTakesThemBack) {
    PhysicsScene scene;
    engine::SceneObject& crate = scene.Object("Crate", glm::vec3(0.0f, 5.0f, 0.0f));
    engine::Rigidbody& body = scene.DynamicBox(crate, glm::vec3(1.0f));
    engine::BoxCollider& box = *crate.FindComponent<engine::BoxCollider>();
    // Disabled before the first frame, so the crate never starts to fall.
    body.SetEnabled(false);
    EXPECT_EQ(box.AttachedRigidbody(), nullptr);
    scene.Frames(20);
    // Compared exactly, because a static object must not move at all.
    EXPECT_EQ(crate.GetTransform().Position().y, 5.0f);
    engine::RaycastHit hit;
    // The collider is still there for queries, now without a body to report.
    ASSERT_TRUE(scene.Physics().Raycast(glm::vec3(0.0f, 20.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), &hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_EQ(hit.rigidbody, nullptr);

    body.SetEnabled(true);
    EXPECT_EQ(box.AttachedRigidbody(), &body);
    // The speeds of the 20 steps add up as 1 + 2 + ... + 20 = 210, which makes a drop of about
    // 0.82 m. The fall starts from rest.
    scene.Frames(20);
    // Falling again: step n adds g·dt to the speed and moves by the new speed.
    EXPECT_NEAR(crate.GetTransform().Position().y, 5.0f - 9.81f * 0.02f * 0.02f * 210.0f, 1e-3f);
}

TEST(PhysicsSceneTest, RigidbodyAddedAtRunTimeTakesOverTheColliderAndFliesFromAnExplosion) {
    PhysicsScene scene;
    scene.Floor();
    engine::SceneObject& cone = scene.Object("Cone", glm::vec3(3.0f, 0.5f, 0.0f));
    engine::BoxCollider& box = scene.Box(cone, glm::vec3(1.0f));
    // Gives the collider time to exist as a static one before the body arrives.
    scene.Frames(2);
    EXPECT_EQ(box.AttachedRigidbody(), nullptr);

    auto& body = cone.AddComponent<engine::Rigidbody>();
    body.SetMass(10.0f);
    // The change of owner takes effect as soon as the component is added, without waiting for a
    // frame.
    EXPECT_EQ(box.AttachedRigidbody(), &body);
    // The blast is centred 3 m away at the cone's own height, so its direct push is level. The
    // upward speed checked below has to come from the lift argument of 5.
    body.AddExplosionForce(10.0f, glm::vec3(0.0f, 0.5f, 0.0f), 10.0f, 5.0f,
                           engine::ForceMode::VelocityChange);
    // Read before any frame runs, so the new velocity must be visible straight away.
    EXPECT_GT(body.Velocity().y, 3.0f);
    EXPECT_GT(body.Velocity().x, 2.0f);
    scene.Frames(10);
    EXPECT_GT(cone.GetTransform().Position().y, 1.0f);
}

TEST(PhysicsSceneTest, RendererSeesThePoseBetweenTheLastTwoSteps) {
    PhysicsScene scene;
    engine::SceneObject& crate = scene.Object("Crate", glm::vec3(0.0f));
    engine::Rigidbody& body = scene.DynamicBox(crate, glm::vec3(1.0f));
    body.SetUseGravity(false);
    body.SetVelocity(glm::vec3(1.0f, 0.0f, 0.0f));
    scene.Frames(5);
    glm::vec3 position;
    glm::quat rotation;
    // After five steps the body is at 0.10 and before the last one it was at 0.08, so halfway
    // between them is 0.09.
    ASSERT_TRUE(body.RenderPose(0.5f, position, rotation));
    EXPECT_NEAR(position.x, 0.09f, 1e-4f);

    // Put somewhere by game code: drawn there, not between old poses.
    crate.GetTransform().SetPosition(glm::vec3(5.0f, 0.0f, 0.0f));
    // False means that there is no blended pose to draw, and the outputs are not to be used. A
    // kinematic body gives the same answer.
    EXPECT_FALSE(body.RenderPose(0.5f, position, rotation));
    body.SetKinematic(true);
    EXPECT_FALSE(body.RenderPose(0.5f, position, rotation));
}

TEST(PhysicsSceneTest, QueriesNameComponentsAndFollowTheObjectsLayer) {
    PhysicsScene scene;
    engine::SceneObject& post = scene.Object("Post", glm::vec3(0.0f, 0.0f, 5.0f));
    engine::BoxCollider& box = scene.Box(post, glm::vec3(1.0f));
    const engine::LayerMask environment = 1u << kEnvironment;
    engine::RaycastHit hit;
    // The ray points straight at the box, so only its layer can make it miss. The same queries are
    // repeated below after the layer has changed.
    EXPECT_FALSE(
        scene.Physics().Raycast(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), &hit, 50.0f, environment));
    EXPECT_TRUE(scene.Physics().OverlapSphere(glm::vec3(0.0f, 0.0f, 4.0f), 1.0f, environment).empty());

    // The layer is set on the object, and its collider has to follow without being rebuilt by the
    // test.
    post.SetLayer(kEnvironment);
    scene.Frame();
    ASSERT_TRUE(
        scene.Physics().Raycast(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), &hit, 50.0f, environment));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // The sphere reaches z = 5 and the box begins at 4.5, so they overlap by half a metre.
    EXPECT_EQ(scene.Physics().OverlapSphere(glm::vec3(0.0f, 0.0f, 4.0f), 1.0f, environment),
              std::vector<engine::Collider*>{&box});
    EXPECT_TRUE(scene.Physics().CheckSphere(glm::vec3(0.0f, 0.0f, 4.0f), 1.0f, environment));
}

// Turns every volume off as soon as it enters one.
class SwitchOff final : public engine::Component {
public:
    std::vector<engine::BoxCollider*> volumes;
    // Counts the enter events that were actually delivered to this object.
    int seen = 0;

protected:
    void OnTriggerEnter(engine::Collider&) override {
        ++seen;
        // Runs in the middle of event delivery and also disables the volume that caused the call,
        // so the sender must cope with colliders vanishing under it.
        for (engine::BoxCollider* volume : volumes) volume->SetEnabled(false);
    }
};

TEST(PhysicsSceneTest, CollidersDisabledWhileEventsAreDeliveredHearNoMoreOfThem) {
    PhysicsScene scene;
    engine::SceneObject& ball = scene.Object("Ball", glm::vec3(0.0f));
    auto& body = ball.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    ball.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    auto& switcher = ball.AddComponent<SwitchOff>();
    for (int i = 0; i < 3; ++i) {
        // The volumes sit at z = 0, 0.3 and 0.6 and reach 0.5 to each side, so the ball of radius
        // 0.3 touches all three from the start and their events fall due together.
        engine::SceneObject& zone = scene.Object("Zone", glm::vec3(0.0f, 0.0f, 0.3f * i));
        switcher.volumes.push_back(&scene.Box(zone, glm::vec3(1.0f)));
        switcher.volumes.back()->SetTrigger(true);
    }

    scene.Frames(3);

    // The first event disables the volumes, so the two still waiting must be dropped.
    EXPECT_EQ(switcher.seen, 1);
    // Disabling a collider removes its physics shape and leaves a null pointer.
    for (engine::BoxCollider* volume : switcher.volumes) EXPECT_EQ(volume->GetPhysicsCollider(), nullptr);
}

TEST(PhysicsSceneTest, MeshColliderTakesTheRenderersMeshAndHoldsUpABall) {
    PhysicsScene scene;
    engine::SceneObject& ground = scene.Object("Ground", glm::vec3(0.0f));
    ground.GetTransform().SetLocalScale(glm::vec3(20.0f, 1.0f, 20.0f));
    // Added before the collider, which is given no mesh of its own and must already have a shape
    // on the check below.
    ground.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh(engine::PrimitiveShape::Plane), nullptr);
    auto& mesh = ground.AddComponent<engine::MeshCollider>();
    ASSERT_NE(mesh.GetPhysicsCollider(), nullptr);
    // Away from the centre, so the ball is held up only if the scale of 20 has been applied to the
    // mesh.
    engine::SceneObject& ball = scene.Object("Ball", glm::vec3(6.0f, 2.0f, -6.0f));
    ball.AddComponent<engine::Rigidbody>();
    ball.AddComponent<engine::SphereCollider>();

    scene.Frames(100);

    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);
    engine::RaycastHit hit;
    // The plane is 1 m wide before scaling, so it reaches from -10 to 10. A ray at x = -9 hits it
    // and the last one, at -11, misses.
    ASSERT_TRUE(scene.Physics().Raycast(glm::vec3(-9.0f, 5.0f, 9.0f), glm::vec3(0.0f, -1.0f, 0.0f), &hit));
    EXPECT_EQ(hit.collider, &mesh);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_FALSE(scene.Physics().Raycast(glm::vec3(-11.0f, 5.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), &hit));
}

TEST(PhysicsSceneTest, MeshColliderOnARigidbodyIsRefusedWithAReason) {
    PhysicsScene scene;
    // Created before the components, so that a message logged while they are being set up is
    // caught.
    testing_support::LogCapture log;
    engine::SceneObject& rock = scene.Object("Rock", glm::vec3(0.0f));
    rock.AddComponent<engine::Rigidbody>();
    auto& mesh = rock.AddComponent<engine::MeshCollider>();
    // Setting the mesh makes a shape possible at all, so the refusal is due to the Rigidbody and
    // not to a missing mesh.
    mesh.SetMesh(engine::PrimitiveMesh(engine::PrimitiveShape::Box));
    EXPECT_EQ(mesh.GetPhysicsCollider(), nullptr);
    EXPECT_TRUE(log.Contains("Physics: Rock: MeshCollider: a triangle mesh cannot belong to a rigid body"));
}

TEST(PhysicsSceneTest, ShapeThatCannotBeBuiltIsLoggedWithTheObject) {
    PhysicsScene scene;
    testing_support::LogCapture log;
    engine::SceneObject& flat = scene.Object("Flat", glm::vec3(0.0f));
    // A height of 0 gives the box no volume. The component remains on the object without a physics
    // shape.
    engine::BoxCollider& box = scene.Box(flat, glm::vec3(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(box.GetPhysicsCollider(), nullptr);
    EXPECT_TRUE(log.Contains("Physics: Flat: BoxCollider: a box needs positive sizes"));
    // A valid size is enough to build the shape at once; the component need not be added again.
    box.SetSize(glm::vec3(1.0f));
    EXPECT_NE(box.GetPhysicsCollider(), nullptr);
}

}  // namespace
