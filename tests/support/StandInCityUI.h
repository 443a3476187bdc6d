#pragma once

#include <string>
#include <vector>

#include "core/interfaces/ICityUI.h"
#include "core/registry/ObservableService.h"
#include "engine/scene/Component.h"

namespace test_support {

// Stands in for the driving screen: its observables are public members a test sets and reads,
// Show and Hide set `visible`, and the commands it is sent are kept. It registers itself when it
// comes alive on an object.
class StandInCityUI final : public engine::Component, public City::UI::ICityUI {
public:
    using City::UI::ICityUI::Signal;
    template <typename T>
    using Observable = KelCommon::Core::ObservableData<T>;

    void Signal(const std::string& command) override { commands.push_back(command); }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    Observable<std::string> CustomerMessage() const override { return message; }
    Observable<bool> TimerVisible() const override { return timerVisible; }
    Observable<std::string> TimerCounter() const override { return timer; }
    Observable<bool> DamageBarVisible() const override { return barVisible; }
    Observable<float> DamageBarProgress() const override { return bar; }

    Observable<std::string> message{std::string()};
    Observable<bool> timerVisible{false};
    Observable<std::string> timer{std::string()};
    Observable<bool> barVisible{false};
    Observable<float> bar{1.0f};
    bool visible = false;
    std::vector<std::string> commands;

protected:
    void OnAlive() override { KelCommon::Core::ObservableService<City::UI::ICityUI>::Register(this); }
};

}  // namespace test_support
