// Interface costs on the per-frame path: laying out a 200-character rich-text label, and one
// frame of three canvases with 50 controls each (recording their quads, as the renderer asks
// every frame), with and without labels whose text changes every frame, and a pointer hit test.
// A bare loop recording the same number of quads is the floor the canvas frame compares with.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/device/Screen.h"
#include "engine/render/QuadBatch.h"
#include "engine/scene/World.h"
#include "engine/text/FontMetrics.h"
#include "engine/text/InlineSprites.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiResources.h"
#include "engine/ui/UiSystem.h"

namespace {

// 200 characters as the game writes them: English and Chinese, colour runs, both icons.
std::string RichLabel200() {
    // Length is measured in parsed items rather than bytes, since the tags and multi-byte
    // characters would make the string's own size much larger. Whole pieces are added until there
    // are at least 200 items, so the text can run over by part of a piece.
    const std::string piece =
        "Fuel <color=#FFE10D>燃料耗尽</color> <sprite name=cash> 250 ⾦币不⾜ 5<sprite name=arrow>6 ";
    std::string text;
    while (engine::ParseRichText(text).items.size() < 200) text += piece;
    return text;
}

void BM_ParseRichText200(benchmark::State& state) {
    // The text is built outside the loop, so only the parsing is timed.
    const std::string text = RichLabel200();
    for (auto _ : state) benchmark::DoNotOptimize(engine::ParseRichText(text));
}
BENCHMARK(BM_ParseRichText200);

void BM_LayoutRichText200(benchmark::State& state) {
    // The shared font must have been loaded before this benchmark runs, otherwise it is skipped.
    engine::FontFace* font = engine::UiResources::Shared().Font();
    if (!font) {
        state.SkipWithError("no font");
        return;
    }
    // Parsing and the metrics' construction stay outside the loop, which leaves only the layout in
    // the timing.
    const engine::RichText text = engine::ParseRichText(RichLabel200());
    engine::FontTextMetrics metrics(*font, engine::InlineSpriteSheet::Default().get());
    engine::TextStyle style;
    style.fontSize = 36;
    style.horizontal = engine::HorizontalAlign::Center;
    for (auto _ : state) benchmark::DoNotOptimize(engine::LayoutText(text, style, {600, 400}, metrics));
    // One more layout, after the timing, supplies the line count.
    state.counters["lines"] = double(engine::LayoutText(text, style, {600, 400}, metrics).lines.size());
}
BENCHMARK(BM_LayoutRichText200);

// Three canvases of 50 controls: panels with sliced sprites, bars, and short labels.
class Hud {
public:
    // Builds the controls and makes this screen current. The world's frame is not run here; Record
    // asks the canvases to draw directly.
    Hud() : screen(nullptr, {720, 1560}), world(clock) {
        previous = engine::Screen::SetCurrent(&screen);
        auto& sprites = engine::UiResources::Shared().Sprites();
        for (int c = 0; c < 3; ++c) {
            auto& root = world.CreateObject("Canvas" + std::to_string(c));
            auto& canvas = root.AddComponent<engine::Canvas>();
            canvas.sortOrder = c;
            canvases.push_back(&canvas);
            for (int i = 0; i < 50; ++i) {
                auto& control = world.CreateObject("Control" + std::to_string(i), &root);
                auto& rect = control.AddComponent<engine::RectTransform>();
                rect.anchorMin = rect.anchorMax = {0, 0};
                // Five columns and ten rows, 140 apart. Control 7 is in column 2, row 1, at (360,
                // 220); the last, 49, is at (640, 1340). At 120 by 60 they do not overlap.
                rect.anchoredPosition = {80.0f + float(i % 5) * 140, 80.0f + float(i / 5) * 140};
                rect.sizeDelta = {120, 60};
                // Even controls are images and odd ones labels, 25 of each per canvas. Of the
                // images, multiples of 4 are sliced (13) and the rest filled (12).
                if (i % 2 == 0) {
                    auto& image = control.AddComponent<engine::UiImage>();
                    image.sprite = sprites.BuiltIn(i % 4 == 0 ? "rounded" : "pill");
                    image.imageType = i % 4 == 0 ? engine::ImageType::Sliced : engine::ImageType::Filled;
                    image.fillAmount = 0.6f;
                } else {
                    auto& label = control.AddComponent<engine::Label>();
                    label.text = "<sprite name=cash> " + std::to_string(100 * i);
                    label.fontSize = 30;
                    labels.push_back(&label);
                }
            }
        }
    }
    // This body runs before the members are destroyed, so the screen is no longer current when it
    // goes.
    ~Hud() { engine::Screen::SetCurrent(previous); }

    int Record(engine::QuadBatch& batch) {
        // Without clearing, quads would pile up from call to call and the count would cover more
        // than one frame.
        batch.Clear();
        for (engine::Canvas* canvas : canvases) canvas->DrawOverlay(batch, {720, 1560});
        return batch.QuadCount();
    }

    engine::Screen screen;
    engine::Screen* previous = nullptr;
    engine::ManualClock clock;
    // Declared after the clock it is built from; the pointers below refer to components this world
    // owns.
    engine::World world;
    std::vector<engine::Canvas*> canvases;
    std::vector<engine::Label*> labels;
};

void BM_CanvasFrame3x50(benchmark::State& state) {
    Hud hud;
    engine::QuadBatch batch;
    // Recording once before the loop keeps any first-time cost out of the timing.
    int quads = hud.Record(batch);
    for (auto _ : state) quads = hud.Record(batch);
    state.counters["quads"] = quads;
}
BENCHMARK(BM_CanvasFrame3x50);

void BM_CanvasFrame3x50LabelsChanging(benchmark::State& state) {
    Hud hud;
    engine::QuadBatch batch;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // The frame number moves every label to a new text: label 3 shows 13 in frame 10 and 14 in
        // frame 11. Building these strings is part of the measured time.
        for (size_t i = 0; i < hud.labels.size(); ++i)
            hud.labels[i]->text = "<sprite name=cash> " + std::to_string(frame + int(i));
        benchmark::DoNotOptimize(hud.Record(batch));
    }
}
BENCHMARK(BM_CanvasFrame3x50LabelsChanging);

void BM_PointerHitTest3x50(benchmark::State& state) {
    Hud hud;
    auto& system = engine::UiSystem::Ensure(hud.world);
    // The same point, halfway across the 720-wide screen, is tested each time, so the work does
    // not vary between iterations.
    for (auto _ : state) benchmark::DoNotOptimize(system.HitTest({360, 700}));
}
BENCHMARK(BM_PointerHitTest3x50);

// The floor: recording as many textured quads straight into a batch.
void BM_BareQuads(benchmark::State& state) {
    Hud hud;
    engine::QuadBatch batch;
    // The interface is recorded once only to learn how many quads the loop must draw to match it.
    const int quads = hud.Record(batch);
    const engine::Sprite& white = *engine::UiResources::Shared().Sprites().BuiltIn("white");
    for (auto _ : state) {
        batch.Clear();
        for (int q = 0; q < quads; ++q) {
            // The remainders spread the quads while keeping them on the 720 by 1560 screen: quad
            // 705 goes to (5, 705), and no 10 by 10 quad reaches past 709 across or 1509 down.
            batch.DrawQuad({float(q % 700), float(q % 1500), 10, 10}, white.region.uv, white.region.texture,
                           engine::Color::White());
        }
        benchmark::DoNotOptimize(batch.QuadCount());
    }
    state.counters["quads"] = quads;
}
BENCHMARK(BM_BareQuads);

}  // namespace
