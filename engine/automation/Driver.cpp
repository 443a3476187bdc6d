/*
 * Turns one line of JSON into a call of a named handler, and the outcome into one line of JSON.
 * HandleLine parses the text; Handle looks the command up, starts a reply with "ok" true and lets
 * the handler add to it. Handlers and argument readers refuse bad input by throwing, which Handle
 * turns into an error reply. The built-in handlers capture this, so the driver must outlive them
 * and stay where it is.
 */
#include "engine/automation/Driver.h"

#include <cmath>

#include "engine/json/JsonText.h"

namespace engine {

Driver::Driver(DriverHost& host) : _host(host) {
    Register("frames", [this](const nlohmann::json& c, nlohmann::ordered_json& reply) {
        double n = NumberArg(c, "n");
        // Comparing with floor refuses 2.5 but takes 10.0. The upper limit also keeps the cast to
        // long in range.
        if (n < 0 || n != std::floor(n) || n > 1e7)
            throw DriverError{"\"n\" must be a whole number from 0 to 10000000"};
        _host.AdvanceFrames(static_cast<long>(n));
        // The host may stop early, so the reply gives its own count, not the number asked for.
        reply["frame"] = _host.FrameCount();
        reply["time"] = _host.GameSeconds();
    });
    Register("seconds", [this](const nlohmann::json& c, nlohmann::ordered_json& reply) {
        double s = NumberArg(c, "s");
        if (!(s >= 0 && s <= 86400)) throw DriverError{"\"s\" must be a number of seconds from 0 to 86400"};
        _host.AdvanceSeconds(s);
        reply["frame"] = _host.FrameCount();
        reply["time"] = _host.GameSeconds();
    });
    // Only raises the flag, so this command still gets its reply.
    Register("quit", [this](const nlohmann::json&, nlohmann::ordered_json&) { _quit = true; });
    Register("commands", [this](const nlohmann::json&, nlohmann::ordered_json& reply) {
        nlohmann::ordered_json names = nlohmann::ordered_json::array();
        // The map is read at call time, so commands registered later are listed too, in sorted
        // order.
        for (const auto& [name, handler] : _handlers) names.push_back(name);
        reply["commands"] = names;
    });
}

void Driver::Register(const std::string& name, Handler handler) {
    // Registering a name again replaces its earlier handler.
    _handlers[name] = std::move(handler);
}

std::string Driver::HandleLine(std::string_view line) {
    std::string error;
    auto command = ParseJsonText(line, "command", error);
    nlohmann::ordered_json reply;
    if (!command) {
        reply = {{"ok", false}, {"error", error}};
    } else {
        reply = Handle(*command);
    }
    // Error texts can echo the caller's input. The replace handler swaps invalid UTF-8 for a
    // replacement character, where the default would throw.
    return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::ordered_json Driver::Handle(const nlohmann::json& command) {
    auto fail = [](std::string message) {
        return nlohmann::ordered_json{{"ok", false}, {"error", std::move(message)}};
    };
    if (!command.is_object()) return fail("a command is a JSON object such as {\"cmd\":\"frames\",\"n\":10}");
    auto cmd = command.find("cmd");
    if (cmd == command.end() || !cmd->is_string())
        return fail("missing \"cmd\": the command's name as a string");
    auto handler = _handlers.find(cmd->get<std::string>());
    if (handler == _handlers.end()) return fail("unknown command \"" + cmd->get<std::string>() + "\"");
    nlohmann::ordered_json reply = {{"ok", true}};
    try {
        handler->second(command, reply);
    } catch (const DriverError& e) {
        // A fresh object is returned, so fields the handler had already written are dropped along
        // with "ok" true.
        return fail(e.message);
    } catch (const nlohmann::json::exception& e) {
        return fail(std::string("bad arguments: ") + e.what());
    }
    return reply;
}

// The result refers into the command and is valid only as long as the command is.
const nlohmann::json& Driver::Arg(const nlohmann::json& command, const char* name) {
    auto it = command.find(name);
    if (it == command.end()) throw DriverError{std::string("missing argument \"") + name + "\""};
    return *it;
}

double Driver::NumberArg(const nlohmann::json& command, const char* name) {
    const auto& value = Arg(command, name);
    if (!value.is_number()) throw DriverError{std::string("\"") + name + "\" must be a number"};
    return value.get<double>();
}

double Driver::NumberArg(const nlohmann::json& command, const char* name, double def) {
    // The default stands in only for an absent argument; one of the wrong type, null included,
    // still throws.
    return command.contains(name) ? NumberArg(command, name) : def;
}

std::string Driver::StringArg(const nlohmann::json& command, const char* name) {
    const auto& value = Arg(command, name);
    if (!value.is_string()) throw DriverError{std::string("\"") + name + "\" must be a string"};
    return value.get<std::string>();
}

}  // namespace engine
