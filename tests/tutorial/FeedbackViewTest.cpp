/*
 * Renders the toast and the coin animation in a full presentation world and judges them by the
 * colours in a screenshot. The fixture registers both component sets with the world's factory,
 * which has to happen before a test instantiates a prefab or spawns JSON that names them. Each
 * test then runs a frame, calls the service through its interface in the registry, lets the
 * animation play for part of a second and samples pixels.
 */
#include <gtest/gtest.h>

#include "core/registry/ObservableService.h"
#include "presentation/ScreenshotSupport.h"
#include "tutorial/animation/AnimationComponents.h"
#include "tutorial/animation/AnimationService.h"
#include "tutorial/toast/ModelToast.h"
#include "tutorial/toast/ToastComponents.h"

namespace {

using namespace presentation_testing;

struct FeedbackView : ViewFixture {
    FeedbackView() {
        Toast::RegisterToastComponents(w.world.Factory());
        Animation::RegisterAnimationComponents(w.world.Factory());
    }
};

TEST_F(FeedbackView, TheToastShowsItsMessageInAPillNearTheTop) {
    ASSERT_NE(w.world.Instantiate("ui_toast"), nullptr);
    w.Frame();
    KelCommon::Core::ObservableService<Toast::IToast>::Instance()->Show("\u2FA6\u5E01\u4E0D\u2F9C", -1);
    w.RunFor(0.4);
    const engine::Image shot = Screenshot("toast");
    const glm::ivec3 pill{33, 46, 65};  // navy over the sky, nearly opaque
    // Rows count upwards from the bottom edge, so 1168 lies lower on the screen than the rows 1250
    // to 1330 checked further down.
    EXPECT_TRUE(Near(PixelAt(shot, 500, 1168), pill, 16)) << "the pill";
    EXPECT_TRUE(Near(PixelAt(shot, 88, 1166), {255, 198, 41}, 20)) << "the notice icon";
    EXPECT_GT(PixelsUnlike(shot, {200, 1128, 320, 80}, pill), 300)
        << "the message, all four characters drawn";
    // The top band is where heads-up panels sit; the toast stays below it.
    for (const int y : {1250, 1290, 1330})
        EXPECT_FALSE(Near(PixelAt(shot, 500, y), pill, 16)) << "the pill reaches up to row " << y;
}

TEST_F(FeedbackView, CoinsFlyFromThePoolInAnArc) {
    w.Spawn(R"({"name": "Coins", "children": [
        {"name": "Pool", "components": [{"type": "ObjectPool", "entries": [{"prefab": "coin", "number": 10}]}]},
        {"name": "Service", "components": [{"type": "AnimationService"}]},
        {"name": "From", "transform": {"position": [-4, 3, -4]}},
        {"name": "To", "transform": {"position": [4, 4, -4]}}]})",
            "coins");
    // Instance() is dereferenced without a check below, so the service has to be registered by the
    // end of this frame.
    w.Frame();
    auto ref = [&](const char* path) {
        return engine::WeakRef<engine::Transform>::To(&w.Object(path).GetTransform());
    };
    KelCommon::Core::ObservableService<Animation::IAnimationService>::Instance()->AnimateObject1(
        ref("Coins/From"), ref("Coins/To"), 10);
    w.RunFor(0.6);
    const engine::Image shot = Screenshot("coins");
    int gold = 0;
    for (int y = 0; y < shot.height; y += 2) {
        for (int x = 0; x < shot.width; x += 2) {
            const glm::ivec3 p = PixelAt(shot, x, y);
            // A loose band for lit and shaded gold. The loops step by 2 both ways and so visit a
            // quarter of the pixels: 400 hits stand for roughly 1600 pixels of coin.
            if (p.x > 200 && p.y > 140 && p.y < 215 && p.z < 90) ++gold;
        }
    }
    EXPECT_GT(gold, 400) << "a stream of coins in the air";
}

}  // namespace
