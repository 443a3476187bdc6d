// The game's real scenes, headless: level 1's garage with the player walking by the stick, and
// level 1's town with the car driving, its walkers, traffic and props live, each a whole frame of
// 1/60 s on a manual clock as a headless run steps it (no window, no renderer). Against the
// town's frame, its floor in the same run, frame by frame: the library work that frame cannot do
// without (bench/support/CityFloor.h), called straight on the same Bullet world. The figures
// that matter are the ratios: what our frame costs on top of the simulation it drives, and how
// the frame grows with a busier town.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/support/CityDrive.h"
#include "bench/support/CityFloor.h"
#include "bench/support/FrameCost.h"
#include "bench/support/GameSession.h"
#include "bench/support/RatioReport.h"
#include "city/traffic/KnockableObject.h"
#include "city/traffic/ModelNpc.h"
#include "city/traffic/ZNpcRoute.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using bench::CityDrive;
using bench::GameSession;
using bench::kFrame;
using bench::kSettleFrames;

// The props a busier town is given more of, each beside one the town already has.
constexpr const char* kPropTemplates[] = {"prop_cone", "prop_bin", "prop_bench", "prop_hydrant",
                                          "prop_barrier"};

// `factor` times the town's walkers, traffic and props: each route gets (factor - 1) more members
// on its own path, and each prop (factor - 1) more beside it along the kerb.
void Crowd(engine::World& world, int factor) {
    if (factor <= 1) return;
    std::vector<City::Traffic::ZNpcRoute*> routes;
    std::vector<City::Traffic::KnockableObject*> props;
    for (const auto& root : world.Roots()) {
        for (auto* route : root->FindComponentsInChildren<City::Traffic::ZNpcRoute>(false))
            routes.push_back(route);
        for (auto* prop : root->FindComponentsInChildren<City::Traffic::KnockableObject>(false))
            props.push_back(prop);
    }
    for (auto* route : routes) {
        const std::vector<glm::vec3> path = route->WorldPath();
        for (int i = 0; i < route->count * (factor - 1); ++i) {
            engine::SceneObject* member = route->member.Instantiate(&route->GetObject());
            if (auto* npc = member ? member->FindComponent<City::Traffic::ModelNpc>() : nullptr)
                npc->path = path;
        }
    }
    int made = 0;
    for (auto* prop : props) {
        const engine::Transform& at = prop->GetTransform();
        for (int i = 1; i < factor; ++i) {
            const char* kind = kPropTemplates[made++ % std::size(kPropTemplates)];
            engine::SceneObject* copy =
                world.Instantiate(kind, at.Parent() ? &at.Parent()->GetObject() : nullptr);
            if (!copy) continue;
            copy->GetTransform().SetPositionAndRotation(
                at.Position() + at.Right() * (1.5f * static_cast<float>(i)), at.Rotation());
        }
    }
}

// Benchmarks -------------------------------------------------------------------------------

void BM_GarageFrame(benchmark::State& state) {
    GameSession game(state);
    if (!game.Ok() || !bench::ReachGarage(game)) return;
    // The stick turns slowly round the dial: the player walks loops through the garage, past
    // the stations and the stands, rather than pressing into one wall.
    float angle = 0.0f;
    auto steer = [&] {
        angle += static_cast<float>(kFrame) * 0.8f;
        bench::HoldStick(game.Input(), std::sin(angle), std::cos(angle));
    };
    for (int i = 0; i < kSettleFrames; ++i) {
        steer();
        game.Frame();
    }
    float walked = 0.0f;
    glm::vec3 last = bench::PlayerPosition();
    for (auto _ : state) {
        steer();
        game.Frame();
        const glm::vec3 now = bench::PlayerPosition();
        walked += glm::length(now - last);
        last = now;
    }
    state.counters["walked_m"] = walked;
    game.Report();
}
BENCHMARK(BM_GarageFrame)->Unit(benchmark::kMicrosecond);

// Our frame's cost per factor of crowding, for the scaling comparisons.
double g_cityFrameMicros[9] = {};

// The town's frame with `factor` times its walkers, traffic and props, and its floor in turns,
// frame by frame, so both see the same scene and the same machine. The timed figure is ours.
void BM_CityFrame(benchmark::State& state) {
    const int factor = static_cast<int>(state.range(0));
    GameSession game(state);
    if (!game.Ok() || !bench::ReachCity(game)) return;
    Crowd(game.World(), factor);
    CityDrive drive(game);
    for (int i = 0; i < kSettleFrames; ++i) drive.Frame();
    bench::CityFloor floor(game.World());
    float driven = 0.0f;
    glm::vec3 last = bench::PlayerPosition();
    double ours = 0.0;
    double floorSeconds = 0.0;
    long frame = 0;
    for (auto _ : state) {
        drive.Steer();
        const bench::FrameCost cost = bench::Measure([&] { game.Frame(); });
        state.PauseTiming();
        ours += cost.wall;
        floorSeconds +=
            bench::Measure([&] { floor.Frame(game.World().PhysicsStepsLastFrame(), 0.02f, frame); }).wall;
        ++frame;
        const glm::vec3 now = bench::PlayerPosition();
        driven += glm::length(now - last);
        last = now;
        if (drive.TopUpDue()) bench::TopUp();
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    const double oursMicros = ours / iterations * 1e6;
    const double floorMicros = floorSeconds / iterations * 1e6;
    state.counters["frame_us"] = oursMicros;
    state.counters["floor_us"] = floorMicros;
    state.counters["ratio"] = floorMicros > 0 ? oursMicros / floorMicros : 0.0;
    state.counters["driven_m"] = driven;
    state.counters["laps"] = drive.Laps();
    state.counters["npcs"] = bench::CountInScene<City::Traffic::ModelNpc>(game.World());
    state.counters["props"] = bench::CountInScene<City::Traffic::KnockableObject>(game.World());
    game.Report();

    g_cityFrameMicros[factor] = oursMicros;
    if (factor == 1) bench::ReportRatio("city_frame", oursMicros, floorMicros, 1.5);
    if (factor == 4 && g_cityFrameMicros[1] > 0)
        bench::ReportRatio("city_crowd_4x_vs_1x", oursMicros, g_cityFrameMicros[1], 4.0);
    // A headless town eight times as busy must still fit a 120 fps frame.
    if (factor == 8) bench::ReportRatio("city_crowd_8x_vs_120fps_budget", oursMicros, 1e6 / 120.0, 1.0);
}
BENCHMARK(BM_CityFrame)->ArgName("crowd")->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
