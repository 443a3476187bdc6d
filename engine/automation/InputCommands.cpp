#include "engine/automation/InputCommands.h"

#include <algorithm>

#include "engine/automation/Driver.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCodes.h"

namespace engine {
namespace {

PointerPhase PhaseArg(const nlohmann::json& command) {
    std::string action = Driver::StringArg(command, "action");
    if (action == "down") return PointerPhase::Down;
    if (action == "drag" || action == "move") return PointerPhase::Move;
    if (action == "up") return PointerPhase::Up;
    if (action == "cancel") return PointerPhase::Cancel;
    throw DriverError{"\"action\" must be one of down, drag, up, cancel"};
}

PointerEvent PointerArg(const nlohmann::json& command, PointerPhase phase) {
    PointerEvent event;
    event.phase = phase;
    event.position = {static_cast<float>(Driver::NumberArg(command, "x")),
                      static_cast<float>(Driver::NumberArg(command, "y"))};
    event.pointerId = static_cast<int64_t>(Driver::NumberArg(command, "id", PointerEvent::kMousePointer));
    return event;
}

}  // namespace

void RegisterInputCommands(Driver& driver, Input& input) {
    // The stick holds both axes where a player's thumb would, until released.
    driver.Register("stick", [&input](const nlohmann::json& c, nlohmann::ordered_json& reply) {
        float x = std::clamp(static_cast<float>(Driver::NumberArg(c, "x")), -1.0f, 1.0f);
        float y = std::clamp(static_cast<float>(Driver::NumberArg(c, "y")), -1.0f, 1.0f);
        input.SetAxisOverride("Horizontal", x);
        input.SetAxisOverride("Vertical", y);
        reply["x"] = x;
        reply["y"] = y;
    });
    driver.Register("release", [&input](const nlohmann::json&, nlohmann::ordered_json&) {
        input.ClearAxisOverride("Horizontal");
        input.ClearAxisOverride("Vertical");
    });
    // {"cmd":"key","key":"Space"} presses and lets go over two frames' polls;
    // "down": true / false holds or lets go.
    driver.Register("key", [&input, &driver](const nlohmann::json& c, nlohmann::ordered_json&) {
        std::string name = Driver::StringArg(c, "key");
        auto key = KeyFromName(name);
        if (!key) throw DriverError{"unknown key \"" + name + "\""};
        if (c.contains("down")) {
            if (!c["down"].is_boolean()) throw DriverError{"\"down\" must be true or false"};
            input.InjectKey(*key, c["down"].get<bool>());
            return;
        }
        input.InjectKey(*key, true);
        driver.Host().AdvanceFrames(1);
        input.InjectKey(*key, false);
    });
    // One pointer step, seen at the next frame's poll. Render pixels from the bottom-left.
    driver.Register("pointer", [&input](const nlohmann::json& c, nlohmann::ordered_json&) {
        input.InjectPointer(PointerArg(c, PhaseArg(c)));
    });
    // Down on one frame, up on the next, at the same point.
    driver.Register("tap", [&input, &driver](const nlohmann::json& c, nlohmann::ordered_json&) {
        input.InjectPointer(PointerArg(c, PointerPhase::Down));
        driver.Host().AdvanceFrames(1);
        input.InjectPointer(PointerArg(c, PointerPhase::Up));
        driver.Host().AdvanceFrames(1);
    });
}

}  // namespace engine
