#pragma once

#include <cstdint>
#include <string>

#include "core/interfaces/IBalance.h"
#include "core/interfaces/ICityUI.h"
#include "core/interfaces/IGame.h"
#include "core/interfaces/IGarage.h"
#include "core/interfaces/IPlayerCity.h"
#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "core/registry/ObservableService.h"
#include "engine/scene/Component.h"

namespace City::UI {

// The driving screen's model: what the heads-up display shows during a drive. The pick system
// writes the ride's message, countdown and damage bar; fuel, durability and coins are handed
// through from the garage model and the balance. Buttons of the screen send their key here and it
// goes on, unchanged, to the game model.
class ModelCityUI final : public engine::Component, public ICityUI {
public:
    using ICityUI::Signal;

    ModelCityUI();

    KelCommon::Core::ObservableData<bool> Visible{false};
    // True while there is a customer message, so that its panel can hide with an empty one.
    KelCommon::Core::ObservableData<bool> CustomerMessageVisible{false};
    // The car's speed as a share of `speedFullScale`, for the speed gauge's needle.
    KelCommon::Core::ObservableData<float> SpeedProgress{0.0f};
    // Metres per second at the end of the speed gauge's scale.
    float speedFullScale = 20.0f;

    void Show() override;
    void Hide() override;
    KelCommon::Core::ObservableData<std::string> CustomerMessage() const override { return _customerMessage; }
    KelCommon::Core::ObservableData<bool> TimerVisible() const override { return _timerVisible; }
    KelCommon::Core::ObservableData<std::string> TimerCounter() const override { return _timerCounter; }
    KelCommon::Core::ObservableData<bool> DamageBarVisible() const override { return _damageBarVisible; }
    KelCommon::Core::ObservableData<float> DamageBarProgress() const override { return _damageBarProgress; }

    // Handed through from the registered garage model and balance; empty while they are not there.
    KelCommon::Core::ObservableData<float> GasProgress() const;
    KelCommon::Core::ObservableData<float> HealthProgress() const;
    KelCommon::Core::ObservableData<int32_t> Balance() const;

    void Signal(const std::string& signal) override;
    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

protected:
    void OnAlive() override;
    void OnFrame() override;

private:
    KelCommon::Core::ObservableService<Core::Game::IGame> _game;
    KelCommon::Core::ObservableService<Core::Garage::IGarage> _garage;
    KelCommon::Core::ObservableService<KelCommon::Utils::Balance::IBalance> _balance;
    KelCommon::Core::ObservableService<Car::IPlayerCity> _car;
    KelCommon::Core::ObservableData<std::string> _customerMessage{std::string()};
    KelCommon::Core::ObservableData<bool> _timerVisible{false};
    KelCommon::Core::ObservableData<std::string> _timerCounter{std::string()};
    KelCommon::Core::ObservableData<bool> _damageBarVisible{false};
    KelCommon::Core::ObservableData<float> _damageBarProgress{0.0f};
    KelCommon::Core::PropertyTable _properties;
};

}  // namespace City::UI
