/*
 * Checks the follow camera, some parts that work with it and the alert overlay. CameraFixture
 * spawns a camera and a player, and derived fixtures add walls behind the focus point; Follow
 * hands the camera its target, after which frames run until the eased values settle. The expected
 * numbers share one layout: the focus point is 1 above the player, and the camera sits behind it
 * along the player's heading, where a wall on the Environment layer can pull it in. Settling takes
 * hundreds of frames, so a shorter run can miss a tolerance.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "PresentationWorld.h"
#include "TestHost.h"
#include "core/registry/ObservableService.h"
#include "engine/render/Camera.h"
#include "engine/scene/Rotations.h"
#include "engine/ui/Canvas.h"
#include "presentation/camera/AlertMessage.h"
#include "presentation/camera/ModelCamera.h"
#include "presentation/camera/ZTransparentable.h"

namespace presentation_testing {
namespace {

using Core::View::CameraState;
using Core::View::ICamera;
using Core::View::ModelCamera;
using Core::View::ZTransparentable;

// The scenery prefabs write this layer as the literal 8, so the two must change together.
constexpr int kEnvironment = 8;

// A camera, a player standing at the origin facing +z, and whatever scenery the test adds.
struct CameraFixture : ::testing::Test {
    // The scenery text is placed right after the player in the children array, so it must begin
    // with a comma. The layer name and the host type are set up before Spawn builds the scene.
    explicit CameraFixture(const std::string& scenery = "") {
        w.world.Layers().SetLayerName(kEnvironment, "Environment");
        TestHost::Register(w.world.Factory());
        w.Spawn(R"({"name": "Scene", "children": [
            {"name": "Camera", "components": [{"type": "Camera"}, {"type": "ModelCamera"}]},
            {"name": "Player"})" +
                scenery + "]}");
        camera = &w.Get<ModelCamera>("Scene/Camera");
        player = &w.Object("Scene/Player").GetTransform();
        w.Frame();
    }
    // The defaults are the figures the tests calculate with: 10 units behind the focus point, and
    // a speed of 1 that closes a share dt of the gap per frame.
    void Follow(float distance = 10.0f, float speed = 1.0f) {
        CameraState state;
        state.target = engine::WeakRef<engine::Transform>::To(player);
        state.distance = distance;
        state.speed = speed;
        camera->SetState(state);
    }
    glm::vec3 CameraPosition() const { return camera->GetTransform().Position(); }

    PresentationWorld w;
    // Both pointers borrow from the world in w. Once a test destroys the player's object, player
    // dangles and must not be used again.
    ModelCamera* camera;
    engine::Transform* player;
};

TEST_F(CameraFixture, RegistersAndStandsStillWithoutATarget) {
    EXPECT_EQ(KelCommon::Core::ObservableService<ICamera>::Instance(), camera);
    EXPECT_EQ(camera->Camera().Get(), &w.Get<engine::Camera>("Scene/Camera"));
    const glm::vec3 before = CameraPosition();
    w.Frames(10);
    EXPECT_EQ(CameraPosition(), before);
    Follow();
    player->GetObject().Destroy();
    w.Frame();  // the target goes at the end of this frame
    // Read after the frame that removes the target, since the camera may still move during that
    // frame.
    const glm::vec3 left = CameraPosition();
    w.Frames(3);
    EXPECT_EQ(CameraPosition(), left) << "a destroyed target leaves the camera where it is";
}

TEST_F(CameraFixture, TheFocusPointClosesTheGapByOneMinusOneMinusDtToTheN) {
    player->SetPosition({0.0f, -1.0f, 10.0f});  // with the offset the focus target is (0, 0, 10)
    Follow();
    const float dt = 1.0f / 60.0f;
    // Each frame leaves a share 1 - dt of the gap, so after n frames (59/60)^n of it remains. Of
    // the 10 units the focus point has covered about 0.17 after 1 frame, 3.96 after 30 and 6.35
    // after 60.
    for (int n = 1; n <= 60; ++n) {
        w.Frame(dt);
        if (n == 1 || n == 30 || n == 60) {
            EXPECT_NEAR(camera->focusPoint.z, 10.0f * (1.0f - std::pow(1.0f - dt, float(n))), 1e-3f) << n;
        }
    }
    EXPECT_NEAR(camera->focusPoint.z / 10.0f, 0.63f, 0.01f) << "about 63 % after one second";
}

TEST_F(CameraFixture, KeepsEasingWhileTheGameIsPaused) {
    player->SetPosition({0.0f, -1.0f, 10.0f});
    Follow();
    // With scaled time the step would be 0 and the focus point would not move. On real time 30
    // frames cover about 3.96 of the 10 units, comfortably above the limit of 3.
    w.world.GetTime().SetTimeScale(0.0f);
    w.Frames(30);
    EXPECT_GT(camera->focusPoint.z, 3.0f);
}

TEST_F(CameraFixture, FollowsTheTargetsHeadingOnly) {
    // Turned 90° right and pitched up a slope by 20°.
    player->SetRotation(engine::EulerDegrees({-20.0f, 90.0f, 0.0f}));
    Follow();
    // After 600 frames about 0.00004 of an eased gap is left, which is 0.0004 on 10 units and well
    // inside the tolerances. The heading is +x, so ten units behind the player is x = -10, and y =
    // 1 is the height of the focus point.
    w.Frames(600);
    const glm::vec3 forward = camera->GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-3f) << "the slope does not tilt the camera";
    EXPECT_NEAR(CameraPosition().x, -10.0f, 1e-2f) << "ten units behind";
    EXPECT_NEAR(CameraPosition().y, 1.0f, 1e-2f);
}

struct WallFixture : CameraFixture {
    // A wall on "Environment" whose face is 6 units behind the focus point (0, 1, 0).
    WallFixture()
        : CameraFixture(R"(, {"name": "Wall", "layer": 8, "transform": {"position": [0, 1, -7]},
                             "components": [{"type": "BoxCollider", "size": [20, 20, 2]}]},
                           {"name": "Pole", "transform": {"position": [0, 1, -3]},
                             "components": [{"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}]})") {}
};

// The wall is 2 deep around z = -7, so its face is at z = -6. The camera keeps 2 units clear of
// it, and 6 - 2 gives 4. The pole is nearer, at z = -3, but has no Environment layer; if it
// counted, the distance would come out below 1.
TEST_F(WallFixture, TheCameraSitsFourUnitsBehindTheFocusPointInFrontOfAWallSixUnitsBack) {
    Follow();
    w.Frames(900);
    EXPECT_NEAR(camera->focusPoint.y, 1.0f, 1e-3f);
    EXPECT_NEAR(camera->distance, 4.0f, 1e-3f);
    EXPECT_NEAR(CameraPosition().z, -4.0f, 1e-2f) << "a pole off the Environment layer is looked through";
}

struct CloseWallFixture : CameraFixture {
    // A wall on "Environment" whose face is 1 unit behind the focus point, inside the margin.
    CloseWallFixture()
        : CameraFixture(R"(, {"name": "Wall", "layer": 8, "transform": {"position": [0, 1, -2]},
                             "components": [{"type": "BoxCollider", "size": [20, 20, 2]}]})") {}
};

// The face is at z = -1, so keeping 2 units clear would give 1 - 2 = -1 and put the camera in
// front of the focus point. The distance must stop at 0 instead, and it is checked on each frame
// because a brief overshoot would be gone by the end.
TEST_F(CloseWallFixture, AWallInsideTheMarginNeverPutsTheCameraAheadOfTheFocusPoint) {
    Follow();
    for (int n = 0; n < 120; ++n) {
        w.Frame();
        ASSERT_GE(camera->distance, 0.0f) << "frame " << n;
        ASSERT_LE(CameraPosition().z, camera->focusPoint.z + 1e-4f) << "frame " << n;
    }
    // At distance 0 the camera stands on the focus point and their positions give no direction, so
    // the view direction is checked on its own.
    EXPECT_GT(camera->GetTransform().Forward().z, 0.99f) << "still looking toward the target";
}

struct BuildingFixture : CameraFixture {
    // A see-through building (walls with a collider, a roof without) whose face is 3 units
    // behind the focus point (0, 1, 0): pulled in, the camera would sit 1 unit behind it.
    BuildingFixture()
        : CameraFixture(R"(, {"name": "Building", "transform": {"position": [0, 0, -8]}, "children": [
              {"name": "Walls", "layer": 8, "transform": {"position": [0, 1, 0]}, "components": [
                {"type": "MeshRenderer", "mesh": "Box", "color": "#D97B5B"},
                {"type": "ZTransparentable", "transpMat": {"color": "#FFFFFF", "transparent": true}},
                {"type": "BoxCollider", "size": [20, 20, 10]}]},
              {"name": "Roof", "transform": {"position": [0, 11, 0]}, "components": [
                {"type": "MeshRenderer", "mesh": "Box", "color": "#5D6470"},
                {"type": "ZTransparentable", "transpMat": {"color": "#FFFFFF", "transparent": true}}]}]})") {}
    // A part counts as see-through while its component is not idle. The name is that of a direct
    // child of Building, such as Walls.
    bool SeeThrough(const char* part) {
        return !w.Get<ZTransparentable>(std::string("Scene/Building/") + part).idle;
    }
};

TEST_F(BuildingFixture, ABuildingRightBehindTheTargetTurnsSeeThroughAndFartherOffTheCameraPullsIn) {
    // The walls are 10 deep around z = -8, so they reach from z = -3 to -13. Pulled in, the camera
    // would be only 3 - 2 = 1 unit from the focus point, so it stays at 10, inside the walls, and
    // they fade. The roof has no collider to be hit by, so it has to fade along with the walls.
    Follow();
    w.Frames(120);
    EXPECT_NEAR(camera->distance, 10.0f, 0.05f) << "not pulled into the target";
    EXPECT_TRUE(SeeThrough("Walls"));
    EXPECT_TRUE(SeeThrough("Roof")) << "what dresses the walls fades with them";

    // Three units on, the building is 6 behind: pulled in to 4, in front of it, it fades back.
    player->SetPosition({0.0f, 0.0f, 3.0f});
    w.Frames(600);
    EXPECT_NEAR(camera->distance, 4.0f, 0.05f);
    EXPECT_FALSE(SeeThrough("Walls"));
    EXPECT_FALSE(SeeThrough("Roof"));
}

// The camera passes a signal on to whichever model is registered as IModel. The last call has no
// assertion after it: forwarding to itself without end would overflow the stack, so returning at
// all is the check.
TEST_F(CameraFixture, ForwardsSignalsToTheGameModel) {
    auto& game = w.world.CreateObject("Game").AddComponent<TestHost>();
    KelCommon::Core::ObservableService<KelCommon::Core::IModel>::Register(&game);
    camera->Signal(std::string("pause"));
    EXPECT_EQ(game.received, std::vector<std::string>{"pause"});
    KelCommon::Core::ObservableService<KelCommon::Core::IModel>::Register(camera);
    camera->Signal(std::string("loop"));  // registered as the game itself: dropped, not forwarded for ever
}

TEST(CameraParts, ALayerMaskBinderShowsItsFalseLayersFromTheFirstFrame) {
    PresentationWorld w;
    TestHost::Register(w.world.Factory());
    w.world.Layers().SetLayerName(kEnvironment, "Environment");
    w.Spawn(R"({"name": "Host", "components": [{"type": "TestHost"}], "children": [
        {"name": "Camera", "components": [{"type": "Camera"},
          {"type": "ZBindCameraLayerMask", "key": "Flag", "onTrue": ["Everything"], "onFalse": ["Environment"]}]}]})");
    // The flag has not been written yet, so this frame must apply the onFalse list: the
    // Environment layer alone, 1 << 8 = 0x100. Everything sets all 32 bits.
    w.Frame();
    auto& view = w.Get<engine::Camera>("Host/Camera");
    EXPECT_EQ(view.cullingMask, 1u << kEnvironment);
    w.Get<TestHost>("Host").Flag.SetValue(true);
    EXPECT_EQ(view.cullingMask, 0xFFFFFFFFu);
}

TEST(CameraParts, ACanvasLocatorFollowsTheRegisteredCamera) {
    PresentationWorld w;
    w.Spawn(R"({"name": "HUD", "components": [{"type": "Canvas"}, {"type": "ZLocateCamera"}]})");
    // The canvas runs a frame while no camera exists, so the locator has to react to a later
    // registration. No frame runs between spawning the camera and the check, so it must react at
    // once.
    w.Frame();
    auto& canvas = w.Get<engine::Canvas>("HUD");
    w.Spawn(R"({"name": "Camera", "components": [{"type": "Camera"}, {"type": "ModelCamera"}]})", "camera");
    EXPECT_EQ(canvas.renderCamera.Get(), &w.Get<engine::Camera>("Camera"));
    EXPECT_FLOAT_EQ(canvas.planeDistance, 1.0f);
}

// The overlay's label with its pop-in, stay and pop-out.
struct OverlayFixture : ::testing::Test {
    // The overlay finds its label through alertLabel, which names the child object; renaming one
    // means renaming the other.
    OverlayFixture() {
        w.Spawn(
            R"({"name": "Overlay", "components": [{"type": "Canvas"}, {"type": "ZCameraOverlay", "alertLabel": "Alert"}],
                    "children": [{"name": "Alert", "components": [{"type": "RectTransform"}, {"type": "Label"}]}]})");
        w.Frame();
        label = &w.Object("Overlay/Alert").GetTransform();
    }
    PresentationWorld w;
    engine::Transform* label;
};

TEST_F(OverlayFixture, AnAlertPopsInStaysAndShrinksAwayThenCallsBack) {
    EXPECT_EQ(label->LocalScale(), glm::vec3(0.0f)) << "hidden until a message comes";
    int hidden = 0;
    Core::View::AlertMessage::Build("Full tank!").OnHide([&] { ++hidden; }).Show();
    // The checks fall at 0.13, 0.33, 0.83 and 1.03 seconds after Show: growing, at full size,
    // shrinking, and gone. The callback belongs to the end of the shrink, so it has not run at
    // 0.83.
    w.RunFor(0.13);
    EXPECT_GT(label->LocalScale().x, 0.5f);
    w.RunFor(0.2);
    EXPECT_NEAR(label->LocalScale().x, 1.0f, 1e-5f) << "settled at full size while it stays";
    w.RunFor(0.5);
    EXPECT_LT(label->LocalScale().x, 1.0f);
    EXPECT_EQ(hidden, 0);
    w.RunFor(0.2);
    EXPECT_FLOAT_EQ(label->LocalScale().x, 0.0f);
    EXPECT_EQ(hidden, 1);
}

TEST_F(OverlayFixture, ASecondMessageCutsTheFirstShort) {
    int firstHidden = 0;
    int secondHidden = 0;
    Core::View::AlertMessage::Build("first").OnHide([&] { ++firstHidden; }).Show();
    w.RunFor(0.3);
    Core::View::AlertMessage::Build("second").SetTime(2.0f).OnHide([&] { ++secondHidden; }).Show();
    // The first message would have been gone by about 1.03 seconds, and this run ends 2.5 seconds
    // after it was shown. A callback that was merely late would therefore be counted; a message
    // that is replaced does not get one.
    w.RunFor(2.2);
    EXPECT_EQ(firstHidden, 0);
    EXPECT_EQ(secondHidden, 1);
}

}  // namespace
}  // namespace presentation_testing
