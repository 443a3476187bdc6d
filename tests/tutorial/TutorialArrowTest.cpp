/*
 * Checks where the tutorial arrow goes, which way it faces and when it is shown, by reading its
 * transform rather than pixels. The fixture spawns a camera, a player carrying the arrow template
 * and a bare target; a test places the target, hands it over through the registry with Point() and
 * runs the world long enough for the arrow to settle. Two outcomes recur: hovering over a target
 * in view, or standing above the player and facing a target that is not. The last test builds its
 * own scene, because it needs an arrow without a player.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "core/interfaces/ITutorial.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiScreen.h"
#include "presentation/camera/ScreenRay.h"
#include "tutorial/TutorialScene.h"
#include "tutorial/tutorial/ModelTutorialArrow.h"

namespace {

using namespace tutorial_testing;

// The shipped arrow on a player at the origin, seen by the game camera from behind and above.
struct TutorialArrow : TutorialScene {
    // These three point at things the world owns. They are filled in after the spawn and are not
    // cleared when a test destroys the object behind them.
    Tutorial::ModelTutorialArrow* arrow = nullptr;
    engine::Camera* camera = nullptr;
    engine::Transform* target = nullptr;

    TutorialArrow() {
        // The camera is 14 up and 14 back with a pitch of 45 degrees, so its centre line meets the
        // ground at the origin. The player stands off that point, at (2, 0, 1), which keeps an
        // offset from the player distinct from a plain world position.
        w.Spawn(R"({"name": "Level", "children": [
            {"name": "Camera", "transform": {"position": [0, 14, -14], "rotation": [45, 0, 0]},
             "components": [{"type": "Camera"}, {"type": "StandInCamera"}]},
            {"name": "Player", "transform": {"position": [2, 0, 1]}, "children": [{"template": "tutorial_arrow", "name": "Arrow"}]},
            {"name": "Target"}]})",
                "level");
        arrow = &w.Get<Tutorial::ModelTutorialArrow>("Level/Player/Arrow");
        camera = &w.Get<engine::Camera>("Level/Camera");
        target = TransformAt("Level/Target");
        w.Frame();
    }

    // Puts the target where the camera sees it at this viewport point, `distance` away.
    void PlaceTargetInView(glm::vec2 viewport, float distance = 24.0f) {
        const glm::ivec2 screen = engine::UiScreenSize();
        // The viewport point is a fraction of the screen, so {0.5, 0.5} becomes the middle pixel.
        // Walking along the ray through that pixel changes the depth but not where the target is
        // seen.
        const Core::View::Ray ray =
            Core::View::ScreenPointToRay(*camera, viewport * glm::vec2(screen), screen);
        target->SetPosition(ray.origin + ray.direction * distance);
    }
    void Point() {
        KelCommon::Core::ObservableService<Tutorial::ITutorialArrow>::Instance()->SetTarget(
            engine::WeakRef<engine::Transform>::To(target));
    }
    glm::vec3 ArrowPosition() const { return arrow->GetTransform().Position(); }
    glm::vec3 ArrowForward() const { return arrow->GetTransform().Forward(); }
    glm::vec3 PlayerPosition() { return TransformAt("Level/Player")->Position(); }
    // Looks at the child that forms the visible shape, not at the object holding the component.
    bool Shown() { return w.Object("Level/Player/Arrow/Arrow").IsActiveSelf(); }
};

// Compares by straight-line distance, so the tolerance covers all three axes together.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const char* what) {
    EXPECT_LT(glm::length(actual - expected), tolerance)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x
        << ", " << expected.y << ", " << expected.z << ")";
}

TEST_F(TutorialArrow, IsRegisteredAndHiddenWithoutATarget) {
    EXPECT_EQ(KelCommon::Core::ObservableService<Tutorial::ITutorialArrow>::Instance(), arrow);
    EXPECT_FALSE(Shown());
    Point();
    w.Frame();
    EXPECT_TRUE(Shown());
    // An empty reference takes the target away.
    arrow->SetTarget({});
    w.Frame();
    EXPECT_FALSE(Shown());
    target->GetObject().Destroy();
    Point();
    w.Frames(2);
    EXPECT_FALSE(Shown()) << "a target that is gone is no target";
}

TEST_F(TutorialArrow, HoversAboveATargetInViewAndPointsDownSpinning) {
    PlaceTargetInView({0.4f, 0.5f});
    Point();
    w.RunFor(1.0);
    ExpectNear(ArrowPosition(), target->Position() + glm::vec3(0, 5, 0), 0.05f,
               "five units above the target");
    ExpectNear(ArrowForward(), {0, -1, 0}, 0.02f, "pointing down");
    for (int i = 0; i < 3; ++i) {
        w.RunFor(0.7);
        // The angle is the real time in radians, hence one turn in 2 pi, or about 6.28 s. Each 0.7
        // s wait turns the arrow by about 40 degrees, far beyond the tolerance of 0.1, so an arrow
        // standing still would fail.
        const float r = static_cast<float>(w.world.GetTime().RealTimeSinceStartup());
        ExpectNear(arrow->GetTransform().Up(), {std::sin(r), 0, std::cos(r)}, 0.1f,
                   "turning once every 2 pi seconds");
    }
}

TEST_F(TutorialArrow, AboveThePlayerFacingATargetOutOfView) {
    // 0.97 is still on the screen, yet it is expected to count as out of view: the arrow treats a
    // strip along the edge as outside.
    PlaceTargetInView({0.97f, 0.5f});
    Point();
    w.RunFor(1.0);
    ExpectNear(ArrowPosition(), PlayerPosition() + glm::vec3(0, arrow->vOffset, 0), 0.05f,
               "above the player");
    glm::vec3 toTarget = target->Position() - ArrowPosition();
    // The height is dropped because the arrow stays level even when the target lies lower than it
    // does.
    toTarget.y = 0;
    ExpectNear(ArrowForward(), glm::normalize(toTarget), 0.02f, "level, towards the target");

    TransformAt("Level/Player")->SetPosition({-3, 0, 4});
    w.RunFor(1.0);
    ExpectNear(ArrowPosition(), PlayerPosition() + glm::vec3(0, arrow->vOffset, 0), 0.05f,
               "follows the player");
}

TEST_F(TutorialArrow, MovesTowardsItsPlaceByAShareOfTheWayEachFrame) {
    PlaceTargetInView({0.97f, 0.5f});
    Point();
    w.RunFor(1.0);
    const glm::vec3 place = ArrowPosition();
    // The arrow has settled, so this pushes it 3 units off a known resting place.
    arrow->GetTransform().SetPosition(place + glm::vec3(3, 0, 0));
    // The share is 20 * 1/60 = 1/3 of the way, so 3 units off becomes 2. In the next frame 20 *
    // 0.5 = 10 would overshoot tenfold unless the share were capped at 1.
    w.Frame(1.0 / 60.0);
    ExpectNear(ArrowPosition(), place + glm::vec3(2, 0, 0), 0.01f,
               "20 per second: a third of the way in 1/60 s");
    w.Frame(0.5);
    ExpectNear(ArrowPosition(), place, 0.01f, "a long frame goes all the way, no further");
}

TEST_F(TutorialArrow, ATargetBehindTheCameraIsNotInView) {
    // Straight behind the camera its image would mirror into the middle of the view.
    const glm::vec3 behind = camera->GetTransform().Position() - camera->GetTransform().Forward() * 10.0f;
    target->SetPosition(behind);
    Point();
    w.RunFor(1.0);
    ExpectNear(ArrowPosition(), PlayerPosition() + glm::vec3(0, arrow->vOffset, 0), 0.05f,
               "above the player");
}

TEST_F(TutorialArrow, WithoutACameraEveryTargetIsOutOfView) {
    w.Object("Level/Camera").Destroy();
    // The middle of the screen would be in view if there were a camera, so the position above the
    // player can only come from its absence.
    PlaceTargetInView({0.5f, 0.5f});
    Point();
    w.RunFor(1.0);
    ExpectNear(ArrowPosition(), PlayerPosition() + glm::vec3(0, arrow->vOffset, 0), 0.05f,
               "above the player");
}

TEST_F(TutorialScene, AnArrowWithoutAPlayerOrAShapeIsNamedAndStaysPut) {
    // Capturing has to begin before the spawn, since both messages are looked for right after it,
    // with no frame in between.
    testing_support::LogCapture log;
    w.Spawn(
        R"({"name": "Loose", "transform": {"position": [1, 2, 3]}, "components": [{"type": "ModelTutorialArrow"}]})",
        "loose");
    EXPECT_TRUE(log.Contains("ModelTutorialArrow on \"Loose\": expected to be a child of the player"));
    EXPECT_TRUE(
        log.Contains("ModelTutorialArrow on \"Loose\": expected a child object to show as the arrow"));
    w.Spawn(R"({"name": "Target", "transform": {"position": [30, 0, 0]}})", "target");
    auto& arrow = w.Get<Tutorial::ModelTutorialArrow>("Loose");
    arrow.SetTarget(engine::WeakRef<engine::Transform>::To(TransformAt("Target")));
    w.RunFor(1.0);
    // An exact comparison is right here: the arrow is not to be moved at all, so there is no
    // rounding to allow for.
    EXPECT_EQ(arrow.GetTransform().Position(), glm::vec3(1, 2, 3));
    // Seen from (1, 2, 3) the level direction to the target is (29, 0, -3), whose x is 29 / 29.15
    // = 0.995 once normalised, inside the tolerance.
    EXPECT_NEAR(arrow.GetTransform().Forward().x, 1.0f, 0.02f) << "still turns towards the target";
}

}  // namespace
