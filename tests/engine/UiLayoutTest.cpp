/*
 * Checks where UI rectangles end up in canvas units, by building small object trees under a canvas
 * and comparing the computed rectangle with hand-worked numbers. The y axis points up, and a
 * rectangle is held as its lower-left corner plus a size. The fixture gives its tests a root
 * canvas of 720 × 1280 units; tests that need another window size build their own world.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/UiScreen.h"

namespace {

using engine::UiRect;
using testing_support::UiWorld;

void ExpectRect(const UiRect& actual, glm::vec2 min, glm::vec2 size) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
    EXPECT_NEAR(actual.size.x, size.x, 1e-3f);
    EXPECT_NEAR(actual.size.y, size.y, 1e-3f);
}

struct ScreenCase {
    glm::ivec2 screen;
    glm::vec2 canvasSize;
    float scale;
};

// The width alone sets the scale and the height takes what is left: 450 / 720 = 0.625, and 975 /
// 0.625 = 1560 units.
TEST(UiCanvasScaleTest, ScreenCanvasIs720UnitsWideWhateverTheWindow) {
    const ScreenCase cases[] = {
        {{720, 1280}, {720, 1280}, 1.0f},
        {{360, 640}, {720, 1280}, 0.5f},
        {{1080, 1920}, {720, 1280}, 1.5f},
        {{450, 975}, {720, 1560}, 0.625f},
    };
    for (const auto& c : cases) {
        UiWorld ui(c.screen);
        engine::Canvas& canvas = ui.AddCanvas("Hud");
        EXPECT_EQ(canvas.CanvasSize(c.screen), c.canvasSize) << c.screen.x;
        EXPECT_FLOAT_EQ(canvas.ScaleFactor(c.screen), c.scale) << c.screen.x;
    }
}

class UiLayoutTest : public ::testing::Test {
protected:
    // Must stay above root, whose initialiser uses it.
    UiWorld ui;
    engine::SceneObject& root = ui.AddCanvas("Hud").GetObject();
};

TEST_F(UiLayoutTest, PointAnchorsPlaceByPositionSizeAndPivot) {
    // The anchor sits at (360, 640), so the offset puts the pivot at (370, 660), and taking off
    // half the size gives (320, 635).
    auto& centred = ui.Element(root, "Centred", {10, 20}, {100, 50}, {0.5f, 0.5f});
    ExpectRect(centred.FindComponent<engine::RectTransform>()->CanvasRect(), {320, 635}, {100, 50});

    auto& corner = ui.world.CreateObject("TopLeft", &root);
    // With the pivot at the top-left, the element hangs down from y = 1280 - 30 = 1250, so its
    // lower edge is at 1210.
    UiWorld::Rect(corner, {0, 1}, {0, 1}, {20, -30}, {100, 40}, /*pivot=*/{0, 1});
    ExpectRect(corner.FindComponent<engine::RectTransform>()->CanvasRect(), {20, 1280 - 30 - 40}, {100, 40});
}

TEST_F(UiLayoutTest, StretchedAnchorsFollowTheParentAndSizeDeltaInsets) {
    auto& panel = ui.world.CreateObject("Panel", &root);
    UiWorld::Rect(panel, {0, 0}, {1, 1}, {0, 0}, {-20, -20});
    ExpectRect(panel.FindComponent<engine::RectTransform>()->CanvasRect(), {10, 10}, {700, 1260});

    // A progress bar inside: its right edge follows anchorMax.x.
    auto& bar = ui.world.CreateObject("Bar", &panel);
    // Anchors at the same height make sizeDelta.y the full height, while the width is a quarter of
    // the panel's 700 units: 175.
    auto& rect = UiWorld::Rect(bar, {0, 0.5f}, {0.25f, 0.5f}, {0, 0}, {0, 20});
    ExpectRect(rect.CanvasRect(), {10, 10 + 630 - 10}, {175, 20});
    rect.anchorMax = {1, 0.5f};
    ExpectRect(rect.CanvasRect(), {10, 630}, {700, 20});
}

TEST_F(UiLayoutTest, SetSizeKeepsTheAnchors) {
    auto& panel = ui.world.CreateObject("Panel", &root);
    auto& rect = UiWorld::Rect(panel, {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
    // The anchors span 360 × 1280 units, so reaching 300 × 1000 takes a sizeDelta of (-60, -280).
    rect.SetSize({300, 1000});
    EXPECT_EQ(rect.sizeDelta, glm::vec2(300 - 360, 1000 - 1280));
    EXPECT_EQ(rect.Size(), glm::vec2(300, 1000));
}

TEST_F(UiLayoutTest, ObjectScaleShrinksAnElementAndItsChildrenAboutItsPivot) {
    auto& popup = ui.Element(root, "Popup", {0, 0}, {400, 200}, {0.5f, 0.5f});
    popup.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    auto& child =
        ui.Element(popup, "Child", {0, 0}, {100, 100}, {1, 1});  // centred on the popup's top-right corner
    ExpectRect(popup.FindComponent<engine::RectTransform>()->CanvasRect(), {260, 590}, {200, 100});
    // The popup's scaled corner is at (460, 690); the child shrinks to 50 × 50 around that point,
    // which gives (435, 665).
    ExpectRect(child.FindComponent<engine::RectTransform>()->CanvasRect(), {435, 665}, {50, 50});
    // Layout itself ignores the scale.
    EXPECT_EQ(popup.FindComponent<engine::RectTransform>()->Size(), glm::vec2(400, 200));
}

TEST_F(UiLayoutTest, ObjectsWithoutARectangleTakeTheirParents) {
    auto& panel = ui.Element(root, "Panel", {0, 0}, {200, 100}, {0.5f, 0.5f});
    // No RectTransform is added here, so Child's stretched anchors resolve against Panel.
    auto& group = ui.world.CreateObject("Group", &panel);
    auto& child = ui.world.CreateObject("Child", &group);
    UiWorld::Rect(child, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    ExpectRect(child.FindComponent<engine::RectTransform>()->CanvasRect(), {260, 590}, {200, 100});
}

TEST(UiLayoutScreenTest, ScreenPointsBecomeLocalPointsOnAHalfSizeScreen) {
    UiWorld ui({360, 640});
    auto& root = ui.AddCanvas("Hud").GetObject();
    auto& area = ui.Element(root, "Area", {0, 0}, {200, 200}, {0.5f, 0.5f});
    glm::vec2 local;
    ASSERT_TRUE(area.FindComponent<engine::RectTransform>()->ScreenToLocal({200, 300}, local));
    EXPECT_NEAR(local.x, 40, 1e-3f);   // 200 px = 400 units, the pivot at 360
    EXPECT_NEAR(local.y, -40, 1e-3f);  // 300 px = 600 units, the pivot at 640
}

TEST(UiLayoutScreenTest, SafeAreaIsTheWholeScreenOnTheDesktop) {
    UiWorld ui({720, 1560});
    const UiRect area = engine::SafeArea();
    EXPECT_EQ(area.min, glm::vec2(0, 0));
    EXPECT_EQ(area.size, glm::vec2(720, 1560));
    engine::SetSafeAreaOverride(UiRect{{0, 100}, {720, 1400}});
    EXPECT_EQ(engine::SafeArea().min.y, 100);
    // The override is set by a free function rather than on the world, so it is cleared for the
    // tests that follow.
    engine::SetSafeAreaOverride(std::nullopt);
}

}  // namespace
