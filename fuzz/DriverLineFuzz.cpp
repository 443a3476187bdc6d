// One line of the automation protocol: any bytes, answered by the driver with the engine's
// commands (frames, input, scene) over a small world. Every line must get one JSON reply.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/automation/Driver.h"
#include "engine/automation/InputCommands.h"
#include "engine/automation/SceneCommands.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Advancing polls the input as a frame would, a few frames at most: a line asking for a million
// frames is counted, not run.
class PollingHost final : public engine::DriverHost {
public:
    explicit PollingHost(engine::Input& input) : _input(input) {}
    void AdvanceFrames(long frames) override {
        for (long i = 0; i < std::min(frames, 3L); ++i) _input.PollInput();
        _frames += std::max(frames, 0L);
    }
    void AdvanceSeconds(double seconds) override {
        AdvanceFrames(static_cast<long>(std::min(seconds, 1e6) * 60));
    }
    long FrameCount() const override { return _frames; }
    double GameSeconds() const override { return static_cast<double>(_frames) / 60.0; }

private:
    engine::Input& _input;
    long _frames = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fuzzing::QuietLog quiet;
    engine::World world;
    auto& input = world.AddSystem(std::make_unique<engine::Input>(false));
    engine::SceneObject& taxi = world.CreateObject("taxi");
    world.CreateObject("wheel", &taxi);
    world.CreateObject("garage");

    PollingHost host(input);
    engine::Driver driver(host);
    engine::RegisterInputCommands(driver, input);
    engine::RegisterSceneCommands(driver, world);

    const std::string reply = driver.HandleLine(fuzzing::AsText(data, size));
    const auto parsed = nlohmann::json::parse(reply, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("ok") || !parsed["ok"].is_boolean())
        fuzzing::Fail("a line got a reply that is not {\"ok\":...}: " + reply);
    if (reply.find('\n') != std::string::npos) fuzzing::Fail("a reply spans more than one line");
    return 0;
}
