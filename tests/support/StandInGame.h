#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/interfaces/IGame.h"
#include "core/registry/ISignalHandler.h"
#include "core/registry/ObservableService.h"
#include "engine/scene/Component.h"

namespace test_support {

// Keeps every signal of type T that reaches it, and runs `onHeard` on each when set.
template <typename T>
class Hears : public virtual KelCommon::Core::ISignalHandler<T> {
public:
    void Signal(const T& signal) override {
        heard.push_back(signal);
        if (onHeard) onHeard(signal);
    }
    std::vector<T> heard;
    std::function<void(const T&)> onHeard;
};

// Stands in for the game model: keeps the string commands it hears (and, for each type in
// Extra, the signals of that type) and runs `onCommand` on each command when set; CurLevel is the
// settable `level`. It registers itself as the game when it comes alive on an object; a test
// holding one as a plain member registers it by hand.
template <typename... Extra>
class StandInGame final : public engine::Component,
                          public Core::Game::IGame,
                          public virtual KelCommon::Core::ISignalHandler<std::string>,
                          public Hears<Extra>... {
public:
    using KelCommon::Core::IModel::Signal;
    using Hears<Extra>::Signal...;

    KelCommon::Core::ObservableData<int32_t> CurLevel() const override { return level; }
    void Signal(const std::string& command) override {
        commands.push_back(command);
        if (onCommand) onCommand(command);
    }
    // How many times `command` was heard.
    int Count(const std::string& command) const {
        int n = 0;
        for (const auto& each : commands) n += each == command;
        return n;
    }
    // The signals of one of the Extra types heard so far.
    template <typename T>
    std::vector<T>& Heard() {
        return Hears<T>::heard;
    }
    // Runs `reaction` on each later signal of that type, as it arrives.
    template <typename T>
    void OnHeard(std::function<void(const T&)> reaction) {
        Hears<T>::onHeard = std::move(reaction);
    }

    KelCommon::Core::ObservableData<int32_t> level{0};
    std::vector<std::string> commands;
    std::function<void(const std::string&)> onCommand;

protected:
    void OnAlive() override { KelCommon::Core::ObservableService<Core::Game::IGame>::Register(this); }
};

}  // namespace test_support
