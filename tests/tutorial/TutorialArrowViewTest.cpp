#include <gtest/gtest.h>

#include "core/interfaces/ITutorial.h"
#include "core/registry/ObservableService.h"
#include "engine/render/Camera.h"
#include "presentation/ScreenshotSupport.h"
#include "support/Screenshot.h"
#include "tutorial/TutorialStandIns.h"
#include "tutorial/tutorial/RegisterTutorial.h"
#include "tutorial/tutorial/ViewportPoint.h"

namespace {

using namespace presentation_testing;

// A stand-in player (a grey capsule) at the origin carrying the shipped arrow, framed from behind
// and above as the garage camera does.
struct ArrowView : ::testing::Test {
    PresentationWorld w;
    testing_support::TempDir dir;

    ArrowView() {
        // EXPECT rather than ASSERT, because ASSERT returns from the function and that does not
        // compile in a constructor.
        EXPECT_TRUE(engine::LoadLayerTable(w.world.Resources(), "layers", w.world.Layers()));
        Tutorial::RegisterTutorialGuideComponents(w.world.Factory());
        tutorial_testing::RegisterStandIns(w.world.Factory());
        w.Spawn(R"({"name": "Stage", "children": [
            {"name": "Sun", "transform": {"rotation": [50, -35, 0]}, "components": [{"type": "DirectionalLight"}]},
            {"name": "Camera", "transform": {"position": [0, 9, -11], "rotation": [35, 0, 0]},
             "components": [{"type": "Camera"}, {"type": "StandInCamera"}]},
            {"name": "Floor", "transform": {"position": [0, -0.1, 0], "scale": [60, 0.2, 60]},
             "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#8A929E"}]},
            {"name": "Player", "children": [
                {"name": "Body", "transform": {"position": [0, 1, 0], "scale": [0.8, 1, 0.8]},
                 "components": [{"type": "MeshRenderer", "mesh": "Capsule", "color": "#59616E"}]},
                {"template": "tutorial_arrow", "name": "Arrow"}]},
            {"name": "Target", "transform": {"position": [40, 0, 0]}}]})",
                "stage");
        w.Frame();
    }

    // The frame's pixel (canvas units from the bottom-left) where a world point is seen.
    glm::ivec2 PixelOf(glm::vec3 world) {
        // The projection gives fractions of the view, where 1 is the right or top edge. A point
        // outside gives a pixel outside the image, so the result must be within the canvas before
        // it is used for sampling.
        const glm::vec3 p =
            Tutorial::WorldToViewportPoint(w.Get<engine::Camera>("Stage/Camera"), world, kScreen);
        return {static_cast<int>(p.x * kScreen.x), static_cast<int>(p.y * kScreen.y)};
    }
    engine::Image Shot(const char* name) {
        return testing_support::RenderAndKeep(w.world, kScreen, dir.Path(), name);
    }
};

bool Golden(glm::ivec3 p) {
    // Strong red with little blue, so a grey of any brightness fails. (200, 150, 60) passes; (175,
    // 120, 80) meets the first three limits but fails the last, its gap being only 95.
    return p.x > 170 && p.y > 110 && p.z < 90 && p.x > p.z + 100;
}

TEST_F(ArrowView, AYellowArrowOverThePlayerPointsTheWayToATargetOutOfView) {
    const glm::vec3 target(40, 0, 0);
    const glm::ivec2 seen = PixelOf(target);
    // The rest relies on this: with the target in view the arrow would leave the player and hover
    // over the target.
    ASSERT_GT(seen.x, kScreen.x) << "the target is off to the right of the view";

    const engine::Image before = Shot("tutorial_arrow_idle");
    // 3.2 is the height at which the arrow is sampled throughout, so this spot must be clear
    // before it appears.
    const glm::ivec2 above = PixelOf({0, 3.2f, 0});
    EXPECT_FALSE(Golden(PixelAt(before, above.x, above.y))) << "no arrow without a target";

    KelCommon::Core::ObservableService<Tutorial::ITutorialArrow>::Instance()->SetTarget(
        engine::WeakRef<engine::Transform>::To(&w.Object("Stage/Target").GetTransform()));
    w.RunFor(1.0);
    const engine::Image shot = Shot("tutorial_arrow");
    const auto golden = [&](glm::vec3 world) {
        const glm::ivec2 p = PixelOf(world);
        return Golden(PixelAt(shot, p.x, p.y));
    };
    // The target lies along +x, so the head is sampled on that side and the shaft on the other.
    // The two misses that follow bound the length along x and the width along z.
    EXPECT_TRUE(golden({0.4f, 3.2f, 0})) << "its head, towards the target";
    EXPECT_TRUE(golden({-0.4f, 3.2f, 0})) << "its shaft, behind";
    EXPECT_FALSE(golden({1.2f, 3.2f, 0})) << "nothing beyond the tip";
    EXPECT_FALSE(golden({0, 3.2f, 0.8f})) << "it lies along the way, not across it";
}

}  // namespace
