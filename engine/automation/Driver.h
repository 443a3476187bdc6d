#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// What the driver can ask of the running program: the program's loop advances frames for it.
class DriverHost {
public:
    virtual ~DriverHost() = default;
    // Runs `frames` frames of the game, as the loop would. Stops early when the game quits.
    virtual void AdvanceFrames(long frames) = 0;
    // Runs frames until `seconds` of game time have passed.
    virtual void AdvanceSeconds(double seconds) = 0;
    virtual long FrameCount() const = 0;
    virtual double GameSeconds() const = 0;
};

// A command failed; the message goes back to the caller as {"ok":false,"error":message}.
struct DriverError {
    std::string message;
};

// The automation driver: one JSON object per line in, one reply per line out. Every command is
// {"cmd": NAME, ...arguments}; every reply is {"ok":true, ...} or {"ok":false,"error":"..."},
// malformed lines included. Libraries add their own commands with Register.
class Driver {
public:
    // Fills the reply (already holding "ok": true) or throws DriverError.
    using Handler = std::function<void(const nlohmann::json& command, nlohmann::ordered_json& reply)>;

    explicit Driver(DriverHost& host);

    void Register(const std::string& name, Handler handler);
    bool Has(const std::string& name) const { return _handlers.count(name) != 0; }

    // One line in, one reply line out (compact JSON, no newline).
    std::string HandleLine(std::string_view line);
    nlohmann::ordered_json Handle(const nlohmann::json& command);

    bool QuitRequested() const { return _quit; }
    void RequestQuit() { _quit = true; }
    DriverHost& Host() { return _host; }

    // Argument readers that throw DriverError naming the argument and what was expected.
    static const nlohmann::json& Arg(const nlohmann::json& command, const char* name);
    static double NumberArg(const nlohmann::json& command, const char* name);
    static double NumberArg(const nlohmann::json& command, const char* name, double def);
    static std::string StringArg(const nlohmann::json& command, const char* name);

private:
    DriverHost& _host;
    std::map<std::string, Handler> _handlers;
    bool _quit = false;
};

}  // namespace engine
