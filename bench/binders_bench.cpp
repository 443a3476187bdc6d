// One observable write shown by 100 label binders: the write alone (every binder formats its
// text), and the write followed by the canvas drawing its labels, which re-lays out the changed
// texts and emits their glyphs — the whole cost of a changing number on screen.
#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "core/registry/IModel.h"
#include "engine/prefab/ComponentFactory.h"
#include "engine/render/QuadBatch.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponents.h"
#include "presentation/PresentationComponents.h"

namespace {

// A model publishing the one value the labels show.
class CashModel final : public engine::Component, public virtual KelCommon::Core::IModel {
public:
    CashModel() { _properties.Add("Cash", Cash); }
    KelCommon::Core::ObservableData<int32_t> Cash{0};
    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

private:
    KelCommon::Core::PropertyTable _properties;
};

// A canvas of `labels` money labels in a column, all bound to one model's "Cash".
struct LabelScreen {
    engine::ManualClock clock;
    engine::World world{clock};
    CashModel* model = nullptr;
    engine::Canvas* canvas = nullptr;

    explicit LabelScreen(int labels) {
        engine::RegisterUiComponents(world.Factory());
        KelCommon::RegisterPresentationComponents(world.Factory());
        world.Factory().Register<CashModel>("CashModel");
        std::string children;
        for (int i = 0; i < labels; ++i) {
            children +=
                std::string(i ? "," : "") + R"({"name": "Label)" + std::to_string(i) +
                R"(", "components": [{"type": "RectTransform", "sizeDelta": [300, 14], "anchoredPosition": [0, )" +
                std::to_string(700 - 14 * i) + R"(]}, {"type": "Label", "fontSize": 12},
                          {"type": "ZBindLabelInt", "key": "Cash", "mask": "<sprite name=cash>{0}"}]})";
        }
        world.Resources().AddPrefabSource(
            "labels",
            R"({"name": "HUD", "components": [{"type": "Canvas"}, {"type": "CashModel"}], "children": [)" +
                children + "]}");
        if (engine::SceneObject* root = world.Instantiate("labels")) {
            model = root->FindComponent<CashModel>();
            canvas = root->FindComponent<engine::Canvas>();
        }
        clock.Advance(1.0 / 60.0);
        world.RunFrame();  // the binders bind
    }
};

void BM_Binders_WriteTo100Labels(benchmark::State& state) {
    LabelScreen screen(100);
    int32_t cash = 0;
    if (!screen.model) return state.SkipWithError("the label screen did not load");
    for (auto _ : state) screen.model->Cash.SetValue(++cash);
    state.counters["labels"] = 100;
}
BENCHMARK(BM_Binders_WriteTo100Labels)->Unit(benchmark::kMicrosecond);

void BM_Binders_WriteAndRelayout100Labels(benchmark::State& state) {
    LabelScreen screen(100);
    if (!screen.model || !screen.canvas) return state.SkipWithError("the label screen did not load");
    engine::QuadBatch batch;
    int32_t cash = 0;
    for (auto _ : state) {
        screen.model->Cash.SetValue(++cash);
        batch.Clear();
        screen.canvas->DrawOverlay(batch, {720, 1560});
    }
    state.counters["quads"] = batch.QuadCount();
}
BENCHMARK(BM_Binders_WriteAndRelayout100Labels)->Unit(benchmark::kMicrosecond);

// The same drawing with nothing changed: what the layout cache saves.
void BM_Binders_Redraw100UnchangedLabels(benchmark::State& state) {
    LabelScreen screen(100);
    if (!screen.model || !screen.canvas) return state.SkipWithError("the label screen did not load");
    screen.model->Cash.SetValue(12345);
    engine::QuadBatch batch;
    for (auto _ : state) {
        batch.Clear();
        screen.canvas->DrawOverlay(batch, {720, 1560});
    }
}
BENCHMARK(BM_Binders_Redraw100UnchangedLabels)->Unit(benchmark::kMicrosecond);

}  // namespace
