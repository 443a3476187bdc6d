#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/mat4x4.hpp>

#include "RenderTestWindow.h"
#include "UiTestSupport.h"
#include "engine/prefab/ComponentFactory.h"
#include "engine/render/GpuCache.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/ResourceStore.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/TextureAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextWarmUp.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiResources.h"

namespace {

using testing_support::UiWorld;

// Writes a number into its label on its first frame, as a binder does; previews it as digits.
class PriceTag final : public engine::Component, public engine::LabelTextPreview {
public:
    std::string shown;
    std::string PreviewText() const override { return "0123456789"; }

protected:
    void OnFirstFrame() override { GetObject().FindComponent<engine::Label>()->SetText(shown); }
};

// Sizes no other test draws at, so the process-wide glyph cache starts without them: a world
// tag at 3 pixels a unit (a title at 123 px, a scaled price line at 138 px with the cash icon,
// a bound price at 87 px) and a screen canvas at 1 pixel a unit (37 px), one label hidden.
constexpr const char* kStage = R"({"name": "Stage", "children": [
  {"name": "Tag", "components": [{"type": "Canvas", "renderMode": "WorldSpace", "worldSize": [300, 120],
                                  "pixelsPerUnit": 3}],
   "children": [
     {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Label", "text": "QUAY", "fontSize": @41}]},
     {"name": "Line", "transform": {"scale": [2, 2, 2]},
      "components": [{"type": "RectTransform"}, {"type": "Label", "text": "<sprite name=cash>7", "fontSize": @23}]},
     {"name": "Price", "components": [{"type": "RectTransform"}, {"type": "Label", "text": "", "fontSize": @29},
                                      {"type": "PriceTag", "shown": "305"}]}]},
  {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
     {"name": "Hidden", "active": false,
      "components": [{"type": "RectTransform"}, {"type": "Label", "text": "ZEBRA", "fontSize": @37}]},
     {"name": "Shown", "components": [{"type": "RectTransform"}, {"type": "Label", "text": "JOLT", "fontSize": @37}]}]}]})";

// The stage with every font size `more` units larger: each test draws at sizes of its own.
std::string StageSizedUp(int more) {
    std::string text = kStage;
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
        const size_t end = text.find('}', at);
        const int size = std::stoi(text.substr(at + 1, end - at - 1)) + more;
        text.replace(at, end - at, std::to_string(size));
    }
    return text;
}

struct TextWarmUpFixture : ::testing::Test {
    void SetUpStage(int more) {
        engine::RegisterUiComponents(ui.world.Factory());
        ui.world.Factory().Register<PriceTag>("PriceTag").Field("shown", &PriceTag::shown);
        ui.world.Resources().AddPrefabSource("stage", StageSizedUp(more));
    }

    const engine::Prefab& Stage() { return *ui.world.Resources().GetPrefab("stage"); }

    // Everything the stage's canvases draw, as a frame draws it.
    void DrawCanvases() {
        engine::QuadBatch batch;
        glm::mat4 at(1.0f);
        ui.world.Find("Stage/Tag")->FindComponent<engine::Canvas>()->DrawWorldCanvas(batch, at);
        ui.world.Find("Stage/Hud")->FindComponent<engine::Canvas>()->DrawOverlay(batch, {720, 1280});
        EXPECT_FALSE(batch.Empty());
    }

    UiWorld ui;
    engine::GlyphCache& glyphs = *engine::UiResources::Shared().Glyphs();
    engine::TextWarmUp warmUp;
};

TEST_F(TextWarmUpFixture, TheScenesFirstDrawFindsEveryGlyphMadeAheadAFewAStep) {
    SetUpStage(0);
    ASSERT_FALSE(glyphs.HoldsGlyph(U'Q', 123.0f)) << "another test drew at this size";
    warmUp.Queue(Stage(), {720, 1280});
    EXPECT_GT(warmUp.Pending(), 0u);
    EXPECT_FALSE(glyphs.HoldsGlyph(U'Q', 123.0f)) << "queueing makes nothing";

    int steps = 0;
    while (warmUp.Pending() > 0) {
        EXPECT_GE(warmUp.Step(glyphs), 1) << "step " << steps;
        ++steps;
    }
    EXPECT_GT(steps, 1) << "spread over frames, not all in one";
    EXPECT_LE(steps, 12) << "done well within the cover's 0.3 s";
    EXPECT_TRUE(glyphs.HoldsGlyph(U'Q', 123.0f));
    EXPECT_TRUE(glyphs.HoldsGlyph(U'7', 138.0f)) << "the element's own scale counts";
    EXPECT_TRUE(glyphs.HoldsGlyph(U'5', 87.0f)) << "the binder's digits";
    EXPECT_TRUE(glyphs.HoldsGlyph(U'J', 37.0f));
    EXPECT_FALSE(glyphs.HoldsGlyph(U'Z', 37.0f)) << "an inactive element draws nothing";

    // The scene itself, built and drawn: its first frame renders nothing new.
    const size_t made = glyphs.Size();
    const int pages = glyphs.Atlas().PageCount();
    ASSERT_TRUE(ui.world.Instantiate("stage"));
    ui.Frame();
    EXPECT_EQ(ui.world.Find("Stage/Tag/Price")->FindComponent<engine::Label>()->Text(), "305");
    DrawCanvases();
    EXPECT_EQ(glyphs.Size(), made) << "the first draw had to render glyphs of its own";
    EXPECT_EQ(glyphs.Atlas().PageCount(), pages);
}

TEST_F(TextWarmUpFixture, LoadingTheSameSceneAgainAndAgainGrowsNothing) {
    SetUpStage(1);
    warmUp.Queue(Stage(), {720, 1280});
    while (warmUp.Pending() > 0) warmUp.Step(glyphs);
    const size_t made = glyphs.Size();
    const int pages = glyphs.Atlas().PageCount();
    for (int load = 0; load < 200; ++load) {
        warmUp.Queue(Stage(), {720, 1280});
        EXPECT_EQ(warmUp.Step(glyphs), 0);
        EXPECT_EQ(warmUp.Pending(), 0u) << "a step passes over what is made already";
    }
    EXPECT_EQ(glyphs.Size(), made);
    EXPECT_EQ(glyphs.Atlas().PageCount(), pages);
}

TEST_F(TextWarmUpFixture, ANewQueueReplacesTheOld) {
    SetUpStage(2);
    warmUp.Queue(Stage(), {720, 1280});
    const size_t pending = warmUp.Pending();
    warmUp.Queue(Stage(), {720, 1280});
    EXPECT_EQ(warmUp.Pending(), pending) << "queued once, not twice";
}

// A new atlas page goes to the card a slice at a time ahead of its first draw; one drawn before it
// is whole is completed then, and after that only what changed goes again.
TEST(GpuUploadAheadTest, ATextureSentInSlicesDrawsWholeAndThenSendsOnlyItsChanges) {
    testing_support::RenderTestWindow gfx;
    ASSERT_TRUE(gfx.renderer);
    engine::Renderer& r = *gfx.renderer;
    constexpr int kSize = 16;
    constexpr long kRowBytes = kSize * 4;
    std::vector<uint8_t> pixels(size_t(kSize) * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            uint8_t* p = pixels.data() + (size_t(y) * kSize + size_t(x)) * 4;
            p[0] = y < kSize / 2 ? 255 : 0;  // top half red, bottom half blue
            p[1] = 0;
            p[2] = y < kSize / 2 ? 0 : 255;
        }
    engine::Texture texture(kSize, kSize, engine::TextureFormat::Rgba8, pixels,
                            engine::TextureFilter::Nearest);
    engine::GpuCache& cache = r.Cache();
    auto frame = [&] {
        engine::QuadBatch batch;
        batch.DrawQuad(engine::PixelRect{0, 0, kSize, kSize}, engine::UvRect{0, 0, 1, 1}, &texture,
                       engine::Color::White());
        EXPECT_TRUE(r.BeginFrame({kSize, kSize}));
        r.DrawOverlay(batch);
        const long sent = cache.UploadBytes();
        r.EndFrame();
        return std::pair{r.ReadFrame(), sent};
    };

    cache.UploadAhead(texture, 4 * kRowBytes);
    EXPECT_EQ(cache.UploadBytes(), 4 * kRowBytes) << "one slice, not the whole texture";
    cache.UploadAhead(texture, 4 * kRowBytes);
    EXPECT_EQ(cache.UploadBytes(), 8 * kRowBytes);
    auto [image, sent] = frame();
    EXPECT_EQ(sent, long(kSize) * kRowBytes) << "the draw sent the other half";
    EXPECT_TRUE(testing_support::PixelNear(image, 8, 2, engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(testing_support::PixelNear(image, 8, 13, engine::Color{0, 0, 1, 1}));

    // Whole now: ahead of the next draw only the changed rows go.
    const uint8_t green[4] = {0, 255, 0, 255};
    texture.Update(3, 1, 1, 1, green);
    cache.UploadAhead(texture, 4 * kRowBytes);
    EXPECT_EQ(cache.UploadBytes(), kRowBytes);
    auto [again, resent] = frame();
    EXPECT_EQ(resent, kRowBytes) << "nothing more for the draw";
    EXPECT_TRUE(testing_support::PixelNear(again, 3, 1, engine::Color{0, 1, 0, 1}));
}

}  // namespace
