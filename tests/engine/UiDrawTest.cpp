/*
 * Builds small interfaces, draws them into a batch of quads and checks the quads' places, colours
 * and number; no window is needed. A canvas walks its elements and each visible part adds quads of
 * four vertices to the batch. Label text is parsed, laid out and drawn from glyphs kept in a
 * shared cache and atlas. Those resources outlive a single test, so checks on their growth compare
 * counts before and after. The later tests feed labels extreme input and draw text straight into a
 * pixel rectangle without a canvas.
 */
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "UiTestSupport.h"
#include "engine/render/QuadBatch.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/TextureAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiResources.h"

namespace {

using engine::PixelRect;
using engine::QuadBatch;
using testing_support::UiWorld;

// A 720 × 1280 screen: canvas units are pixels, and y flips (canvas y up, batch y down).
class UiDrawTest : public ::testing::Test {
protected:
    // Starts from an empty batch on every call, so quad counts are those of one drawing.
    QuadBatch Draw() {
        QuadBatch batch;
        hud.DrawOverlay(batch, {720, 1280});
        return batch;
    }
    // The quad's rectangle in batch pixels (y down).
    static PixelRect QuadRect(const QuadBatch& batch, int quad) {
        // A quad takes four vertices in a row; the first is the top-left corner and the third the
        // one opposite. The rectangle is therefore meaningful for upright quads only.
        const auto& v = batch.Vertices();
        const glm::vec2 tl = v[size_t(quad) * 4].position;
        const glm::vec2 br = v[size_t(quad) * 4 + 2].position;
        return {tl.x, tl.y, br.x - tl.x, br.y - tl.y};
    }
    engine::UiImage& AddImage(const char* name, glm::vec2 position, glm::vec2 size) {
        return ui.Element(hud.GetObject(), name, position, size).AddComponent<engine::UiImage>();
    }

    UiWorld ui;
    // Declared after the world because its initializer adds the canvas to it.
    engine::Canvas& hud = ui.AddCanvas("Hud");
};

TEST_F(UiDrawTest, FlatImageIsOneQuadAtItsPlaceWithYFlipped) {
    // The box's left edge is 150 − 50 = 100. Its top is at 1130 + 20 = 1150 on the canvas, which
    // is 1280 − 1150 = 130 from the top of the screen.
    engine::UiImage& image = AddImage("Box", {150, 1130}, {100, 40});
    image.color = {0.2f, 0.4f, 0.6f, 1};
    const QuadBatch batch = Draw();
    ASSERT_EQ(batch.QuadCount(), 1);
    EXPECT_EQ(QuadRect(batch, 0), (PixelRect{100, 130, 100, 40}));
    EXPECT_EQ(batch.Vertices()[0].color, image.color);
}

TEST_F(UiDrawTest, HorizontalFillShowsThatShareFromTheLeftOrRight) {
    // The bar runs from x 100 to 500. A quarter of it is 100 wide: 100 to 200 from the left, or
    // 400 to 500 with the origin at the right.
    engine::UiImage& bar = AddImage("Bar", {300, 640}, {400, 20});
    bar.imageType = engine::ImageType::Filled;
    bar.fillAmount = 0.25f;
    QuadBatch batch = Draw();
    ASSERT_EQ(batch.QuadCount(), 1);
    EXPECT_EQ(QuadRect(batch, 0), (PixelRect{100, 630, 100, 20}));
    bar.fillOrigin = 1;
    batch = Draw();
    EXPECT_EQ(QuadRect(batch, 0), (PixelRect{400, 630, 100, 20}));
    bar.fillAmount = 0;
    // An empty bar adds no quad at all, rather than one without width.
    EXPECT_EQ(Draw().QuadCount(), 0);
    bar.fillAmount = 7;  // clamped
    EXPECT_EQ(QuadRect(Draw(), 0).width, 400);
    bar.fillAmount = std::nanf("");  // no share at all
    EXPECT_EQ(Draw().QuadCount(), 0);
}

TEST_F(UiDrawTest, VerticalFillGrowsFromTheBottom) {
    engine::UiImage& gauge = AddImage("Gauge", {300, 640}, {20, 200});
    gauge.imageType = engine::ImageType::Filled;
    gauge.fillMethod = engine::FillMethod::Vertical;
    gauge.fillAmount = 0.5f;
    // The gauge spans 540 to 740 in the batch, so its lower half starts at 640. Growing from the
    // top would give 540.
    EXPECT_EQ(QuadRect(Draw(), 0), (PixelRect{290, 640, 20, 100}));
}

// A gauge's needle: an element turned about z draws turned about its pivot, and what is under a
// turned element turns with it, about the same point.
TEST_F(UiDrawTest, TurnedElementsDrawTurnedAboutTheirPivotAndCarryTheirChildren) {
    // Reads single corners, since the edges of a turned quad are no longer parallel to the axes.
    auto corner = [](const QuadBatch& batch, int quad, int vertex) {
        return batch.Vertices()[size_t(quad) * 4 + size_t(vertex)].position;
    };
    struct Case {
        float parentDegrees, needleDegrees;
        glm::vec2 tip;  // the needle's top-left corner, batch pixels (y down)
    };
    // A 20 × 100 needle with its pivot at its bottom centre, at (360, 640) on the canvas, so
    // at (360, 640) in the batch too: upright its top-left corner is at (350, 540).
    const Case cases[] = {
        {0, 0, {350, 540}},
        {0, 90, {260, 650}},      // a quarter turn counter-clockwise: lying towards the left
        {0, -90, {460, 630}},     // clockwise: towards the right
        {120, -120, {350, 540}},  // the parent's turn and the needle's cancel out
        {90, 0, {260, 650}},      // the parent's turn alone carries the needle
    };
    engine::SceneObject& dial = ui.Element(hud.GetObject(), "Dial", {360, 640}, {0, 0});
    engine::SceneObject& needle = ui.Element(dial, "Needle", {0, 0}, {20, 100});
    // Sets the rectangle again to move the pivot to the middle of the bottom edge, the point the
    // needle turns about.
    UiWorld::Rect(needle, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 100}, {0.5f, 0});
    needle.AddComponent<engine::UiImage>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.parentDegrees) + " then " + std::to_string(c.needleDegrees));
        // Rotations are set and not added up, so the cases do not depend on the ones before them.
        dial.GetTransform().SetLocalRotation(
            glm::angleAxis(glm::radians(c.parentDegrees), glm::vec3(0, 0, 1)));
        needle.GetTransform().SetLocalRotation(
            glm::angleAxis(glm::radians(c.needleDegrees), glm::vec3(0, 0, 1)));
        const QuadBatch batch = Draw();
        ASSERT_EQ(batch.QuadCount(), 1);
        // From the pivot the top-left corner is at (−10, 100). A quarter turn counter-clockwise
        // takes it to (−100, −10), which is (260, 630) on the canvas and 1280 − 630 = 650 down in
        // the batch. The tolerance covers rounding in the rotation.
        EXPECT_NEAR(corner(batch, 0, 0).x, c.tip.x, 1e-3f);
        EXPECT_NEAR(corner(batch, 0, 0).y, c.tip.y, 1e-3f);
        // The pivot stays put: the middle of the bottom edge is at (360, 640) whatever the turn.
        const glm::vec2 base = (corner(batch, 0, 2) + corner(batch, 0, 3)) * 0.5f;
        EXPECT_NEAR(base.x, 360, 1e-3f);
        EXPECT_NEAR(base.y, 640, 1e-3f);
    }
}

TEST_F(UiDrawTest, SlicedPanelKeepsItsCornersAndShrinksThemTogetherWhenSmall) {
    engine::UiImage& panel = AddImage("Panel", {360, 640}, {400, 300});
    panel.sprite = engine::UiResources::Shared().Sprites().BuiltIn("rounded");
    panel.imageType = engine::ImageType::Sliced;
    QuadBatch batch = Draw();
    // A sliced sprite is drawn as three by three pieces: the corners keep their size while the
    // edges and the middle stretch.
    ASSERT_EQ(batch.QuadCount(), 9);
    EXPECT_EQ(QuadRect(batch, 0), (PixelRect{160, 790 - 28, 28, 28}));  // bottom-left corner
    // The fifth quad is the middle piece, 400 less two corners of 28.
    EXPECT_EQ(QuadRect(batch, 4).width, 400 - 56);

    // A pill 40 high: its 47-unit ends shrink to 20 on both axes, so they stay round.
    panel.sprite = engine::UiResources::Shared().Sprites().BuiltIn("pill");
    auto* rect = panel.GetObject().FindComponent<engine::RectTransform>();
    // Two ends of 47 need 94 but the height is 40, so both are scaled by 40 / 94 to 20. Scaling
    // the height alone would squash the round ends.
    rect->sizeDelta = {200, 40};
    batch = Draw();
    EXPECT_FLOAT_EQ(QuadRect(batch, 0).width, 20);
    EXPECT_FLOAT_EQ(QuadRect(batch, 0).height, 20);
}

TEST_F(UiDrawTest, FilledSlicedBarIsClippedAcrossItsPieces) {
    engine::UiImage& bar = AddImage("Bar", {360, 640}, {400, 40});
    bar.sprite = engine::UiResources::Shared().Sprites().BuiltIn("pill");
    bar.imageType = engine::ImageType::Filled;
    bar.fillAmount = 0.5f;
    const QuadBatch batch = Draw();
    float right = 0;
    // The fill cuts the bar as a whole and not piece by piece, so the rightmost edge of any quad
    // lies at half the full width, 160 + 200.
    for (int q = 0; q < batch.QuadCount(); ++q)
        right = std::max(right, QuadRect(batch, q).x + QuadRect(batch, q).width);
    EXPECT_FLOAT_EQ(right, 160 + 200);
}

TEST_F(UiDrawTest, GroupAlphaAndTintMultiplyTheColour) {
    engine::UiImage& image = AddImage("Box", {150, 150}, {100, 100});
    image.color = {1, 1, 1, 0.8f};
    image.SetTint({0.5f, 0.5f, 0.5f, 1});
    hud.GetObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    const QuadBatch batch = Draw();
    ASSERT_EQ(batch.QuadCount(), 1);
    // The tint halves red, green and blue. Alpha is 0.8 × 1 × 0.5 = 0.4, and the group's alpha
    // leaves the other channels alone.
    EXPECT_EQ(batch.Vertices()[0].color, (engine::Color{0.5f, 0.5f, 0.5f, 0.4f}));
}

TEST_F(UiDrawTest, HiddenPartsDrawNothing) {
    AddImage("Shown", {150, 150}, {100, 100});
    // A canvas inside another one is drawn as part of it, so its image counts towards the total
    // below.
    engine::Canvas& popup = ui.AddCanvas("Popup", 0, &hud.GetObject());
    ui.Element(popup.GetObject(), "InPopup", {150, 150}, {100, 100}).AddComponent<engine::UiImage>();
    auto& faded = ui.Element(hud.GetObject(), "Faded", {300, 300}, {100, 100});
    faded.AddComponent<engine::CanvasGroup>().alpha = 0;
    ui.Element(faded, "InFaded", {0, 0}, {10, 10}).AddComponent<engine::UiImage>();
    AddImage("Disabled", {500, 500}, {10, 10}).SetEnabled(false);
    auto& inactive = ui.Element(hud.GetObject(), "Inactive", {600, 600}, {10, 10});
    inactive.AddComponent<engine::UiImage>();
    inactive.SetActive(false);
    // The plain image and the one in the popup remain. The faded group hides its child, and
    // neither the disabled image nor the inactive object adds a quad.
    EXPECT_EQ(Draw().QuadCount(), 2);
    popup.SetEnabled(false);
    // Disabling the canvas component hides what is below it, although those objects stay active.
    EXPECT_EQ(Draw().QuadCount(), 1);
}

TEST_F(UiDrawTest, NestedCanvasDoesNotDrawItselfTwice) {
    engine::Canvas& popup = ui.AddCanvas("Popup", 0, &hud.GetObject());
    ui.Element(popup.GetObject(), "InPopup", {150, 150}, {100, 100}).AddComponent<engine::UiImage>();
    QuadBatch batch;
    // Asked directly, the inner canvas draws nothing, because the outer one already draws it. If
    // both did, its content would appear twice and transparent parts would look darker.
    popup.DrawOverlay(batch, {720, 1280});
    EXPECT_TRUE(batch.Empty());
    EXPECT_EQ(Draw().QuadCount(), 1);
}

TEST_F(UiDrawTest, LabelAndPanelShareOneTextureRunAndStayInsideTheLabel) {
    engine::UiImage& panel = AddImage("Panel", {360, 640}, {600, 200});
    panel.sprite = engine::UiResources::Shared().Sprites().BuiltIn("rounded");
    panel.imageType = engine::ImageType::Sliced;
    // Centred on the panel, the label covers x 80 to 640 and y 560 to 720 on the screen, the
    // bounds used below.
    auto& labelObject = ui.Element(panel.GetObject(), "Label", {0, 0}, {560, 160}, {0.5f, 0.5f});
    auto& label = labelObject.AddComponent<engine::Label>();
    label.text = "Fuel <color=#FFE10D>燃料耗尽</color> <sprite name=cash> ⾦币不⾜";
    label.fontSize = 40;
    const QuadBatch batch = Draw();
    // Stops here when there is no font, instead of failing on counts that say nothing about the
    // cause.
    ASSERT_TRUE(engine::UiResources::Shared().Font());
    // 9 panel pieces, 4 + 4 + 4 glyphs and the sprite.
    EXPECT_EQ(batch.QuadCount(), 9 + 12 + 1);
    // A change of texture starts a new run, so a single run shows that the whole label and its
    // panel can be drawn together.
    EXPECT_EQ(batch.Runs().size(), 1u) << "panel, glyphs and icon come from one atlas page";
    // The first nine quads are the panel's and lie outside the label's box. The one pixel of slack
    // is for glyph edges that reach slightly past their place.
    for (int q = 9; q < batch.QuadCount(); ++q) {
        const PixelRect r = QuadRect(batch, q);
        EXPECT_GE(r.x, 80 - 1);
        EXPECT_LE(r.x + r.width, 640 + 1);
        EXPECT_GE(r.y, 560 - 1);
        EXPECT_LE(r.y + r.height, 720 + 1);
    }
    // The coloured run keeps its colour; the rest takes the label's.
    EXPECT_EQ(batch.Vertices()[size_t(9 + 4) * 4].color, (engine::Color{1, 225 / 255.0f, 13 / 255.0f, 1}));
    // Quad 9 is the "F" of the uncoloured part. The four letters of that word come before quad 13,
    // the first coloured one, since spaces add no quads.
    EXPECT_EQ(batch.Vertices()[size_t(9) * 4].color, engine::Color::White());
}

TEST_F(UiDrawTest, LabelRelaysOutOnlyWhenSomethingChanged) {
    auto& label = ui.Element(hud.GetObject(), "Label", {360, 640}, {300, 100}).AddComponent<engine::Label>();
    label.text = "one two three four five six";
    const engine::TextLayout* first = label.LayoutFor({300, 100});
    ASSERT_TRUE(first);
    // The count is taken out at once, because a later call may replace the layout this pointer
    // leads to.
    const size_t lines = first->lines.size();
    EXPECT_EQ(label.LayoutFor({300, 100})->lines.size(), lines);
    EXPECT_LT(label.LayoutFor({1000, 100})->lines.size(), lines) << "a wider box re-wraps";
    // Assigning the text is enough; the next call notices the change without being told.
    label.text = "one";
    EXPECT_EQ(label.LayoutFor({1000, 100})->lines.size(), 1u);
}

std::string Repeated(std::string_view piece, size_t count) {
    std::string out;
    // Reserving the full length avoids repeated growth for the cases with thousands of repeats.
    out.reserve(piece.size() * count);
    for (size_t i = 0; i < count; ++i) out += piece;
    return out;
}

// Text, size or box a data file or a binder may hand a label: each draws something sane or
// nothing, lays out once however often it is drawn, and renders no glyph it cannot store.
struct LabelCase {
    const char* name;
    std::string text;
    float fontSize = 36;
    glm::vec2 size{400, 200};
    float anchor = 0;  // NaN puts the rectangle nowhere
    bool drawsText = true;
};

TEST(UiLabelInputTest, BadTextSizesAndBoxesDrawSanelyAndLayOutOnce) {
    const float nan = std::nanf("");
    // The long case repeats 16 characters 6,250 times, which makes 100,000. The nested case opens
    // 20,000 colours and closes five, so tags need not balance. A zero or negative box still draws
    // its text, which overflows, whereas a size or position that is no number, or a size too small
    // or too large to render, draws nothing.
    const std::vector<LabelCase> cases = {
        {"broken UTF-8", "\xff\xfe ok \xe4\xb8 \xed\xa0\x80 \xf4\x90\x80\x80 \xc0\xaf"},
        {"colour left open", "<color=#FF0000>open to the end"},
        {"tag never closed", "<color=#FF0000 and on"},
        {"sprite with no name", "a<sprite name=>b<sprite>c<sprite name=''>d"},
        {"unknown sprite", "a<sprite name=nothing-here>b"},
        {"deeply nested colours", Repeated("<color=#00FF00>", 20000) + "deep" + Repeated("</color>", 5)},
        {"one sprite used thousands of times",
         Repeated("<sprite name=x>", 10) + Repeated("<sprite name=cash>", 5000)},
        {"100,000 characters", Repeated("金币不足 cash 12345 ", 6250)},
        {"only brackets", Repeated("<<>>", 1000)},
        {"size not a number", "text", nan, {400, 200}, 0, false},
        {"negative size", "text", -12, {400, 200}, 0, false},
        {"zero size", "text", 0, {400, 200}, 0, false},
        {"huge size", "金币", 1e9f, {400, 200}, 0, false},
        {"larger than any number", "金币", std::numeric_limits<float>::infinity(), {400, 200}, 0, false},
        {"zero box", "text in no room", 36, {0, 0}},
        {"negative box", "text in less than no room", 36, {-300, -50}},
        {"box not a number", "text", 36, {nan, nan}, 0, false},
        {"anchors not a number", "text", 36, {400, 200}, nan, false},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The world is new for each case, but the glyph cache and the atlas are shared with the
        // earlier ones. That is why their sizes are noted first.
        UiWorld ui;
        engine::Canvas& hud = ui.AddCanvas("Hud");
        auto& object = ui.Element(hud.GetObject(), "Label", {360, 640}, c.size, {c.anchor, c.anchor});
        auto& label = object.AddComponent<engine::Label>();
        label.text = c.text;
        label.fontSize = c.fontSize;
        engine::GlyphCache* glyphs = engine::UiResources::Shared().Glyphs();
        ASSERT_TRUE(glyphs);
        const size_t cachedBefore = glyphs->Size();
        const int pagesBefore = engine::UiResources::Shared().Atlas().PageCount();

        QuadBatch first;
        hud.DrawOverlay(first, {720, 1280});
        // Drawing again with nothing changed must reuse the layout and give the same quads.
        QuadBatch second;
        hud.DrawOverlay(second, {720, 1280});
        // Zero is allowed, since a label that cannot show anything may skip the layout altogether.
        EXPECT_LE(label.LayoutCount(), 1);
        EXPECT_EQ(first.QuadCount(), second.QuadCount());
        // An item gives at most one quad; spaces and unknown sprites give none.
        EXPECT_LE(size_t(first.QuadCount()), label.Parsed().items.size());
        if (c.drawsText) {
            EXPECT_GT(first.QuadCount(), 0);
        } else {
            EXPECT_EQ(first.QuadCount(), 0);
            // Rendering first and rejecting afterwards would leave entries in the cache that
            // nothing uses.
            EXPECT_EQ(glyphs->Size(), cachedBefore) << "nothing rendered for a size it cannot show";
        }
        // Even the longest text has few distinct characters, so one new page at most is enough.
        EXPECT_LE(engine::UiResources::Shared().Atlas().PageCount(), pagesBefore + 1);
    }
}

// A counter that changes every frame for an hour shows the same few glyphs: the cache and the
// atlas stop growing once each digit has been seen.
TEST(UiLabelInputTest, ANumberChangingEveryFrameDoesNotGrowTheAtlas) {
    UiWorld ui;
    engine::Canvas& hud = ui.AddCanvas("Hud");
    auto& label = ui.Element(hud.GetObject(), "Label", {360, 640}, {600, 100}).AddComponent<engine::Label>();
    label.fontSize = 40;
    engine::GlyphCache* glyphs = engine::UiResources::Shared().Glyphs();
    ASSERT_TRUE(glyphs);
    auto show = [&](int frame) {
        // The multiplication and remainder scatter the numbers, so digits change in every place:
        // frame 200 shows 583797. The largest product, for a frame just under 216,000, is about
        // 1.71 billion and still fits a 32-bit int.
        label.text = "<sprite name=cash> " + std::to_string(frame * 7919 % 1000003) + " 金币";
        QuadBatch batch;
        hud.DrawOverlay(batch, {720, 1280});
    };
    // These frames show every digit at this size, so later growth could not be put down to a glyph
    // seen for the first time.
    for (int frame = 0; frame < 100; ++frame) show(frame);
    const size_t cached = glyphs->Size();
    const int pages = engine::UiResources::Shared().Atlas().PageCount();
    // An hour at 60 frames a second is 216,000 frames. Steps of 31 cover it with about 7,000
    // drawings.
    for (int frame = 100; frame < 60 * 60 * 60; frame += 31) show(frame);
    EXPECT_EQ(glyphs->Size(), cached);
    EXPECT_EQ(engine::UiResources::Shared().Atlas().PageCount(), pages);
}

TEST(UiScreenTextTest, ImmediateTextLandsInItsPixelRectangle) {
    QuadBatch batch;
    // The rectangle is in batch pixels with y down: 64 × 64 with its corner at (16, 96).
    ASSERT_TRUE(engine::DrawScreenText(batch, "60 <color=#00FF00>fps</color>", {16, 96, 64, 64}, 20,
                                       engine::Color{1, 0, 0, 1}));
    // Two digits and three letters; the space adds no quad.
    ASSERT_EQ(batch.QuadCount(), 5);
    for (int q = 0; q < batch.QuadCount(); ++q) {
        // Takes the top-left corner of each quad, so these bounds apply to where a glyph begins
        // and not to where it ends.
        const auto& v = batch.Vertices()[size_t(q) * 4];
        EXPECT_GE(v.position.x, 16);
        EXPECT_GE(v.position.y, 96);
        EXPECT_LE(v.position.y, 96 + 64);
    }
    EXPECT_EQ(batch.Vertices()[0].color, (engine::Color{1, 0, 0, 1}));
    // Quad 4 is the "s", inside the colour tag, so it is green while the first digit keeps the
    // colour passed in.
    EXPECT_EQ(batch.Vertices()[4 * 4].color, (engine::Color{0, 1, 0, 1}));
}

}  // namespace
