#include "city/ui/ModelCityUI.h"

namespace City::UI {

using KelCommon::Core::ObservableData;
using KelCommon::Core::ObservableService;

ModelCityUI::ModelCityUI() {
    _properties.Add("Visible", Visible);
    _properties.Add("CustomerMessageVisible", CustomerMessageVisible);
    _customerMessage.Listeners().Add(
        [shown = CustomerMessageVisible](const std::string& message) { shown.SetValue(!message.empty()); });
    _properties.Add("CustomerMessage", _customerMessage);
    _properties.Add("TimerVisible", _timerVisible);
    _properties.Add("TimerCounter", _timerCounter);
    _properties.Add("DamageBarVisible", _damageBarVisible);
    _properties.Add("DamageBarProgress", _damageBarProgress);
    // Read on every lookup: the interface may come alive before the global models are installed.
    _properties.AddPassThrough<float>("GasProgress", [this] { return GasProgress(); });
    _properties.AddPassThrough<float>("HealthProgress", [this] { return HealthProgress(); });
    _properties.AddPassThrough<int32_t>("Balance", [this] { return Balance(); });
}

void ModelCityUI::OnAlive() {
    ObservableService<ICityUI>::Register(this);
}

void ModelCityUI::Show() {
    Visible.SetValue(true);
}

void ModelCityUI::Hide() {
    Visible.SetValue(false);
}

ObservableData<float> ModelCityUI::GasProgress() const {
    auto* garage = _garage.Instance();
    return garage ? garage->GasProgress() : nullptr;
}

ObservableData<float> ModelCityUI::HealthProgress() const {
    auto* garage = _garage.Instance();
    return garage ? garage->GearProgress() : nullptr;
}

ObservableData<int32_t> ModelCityUI::Balance() const {
    auto* balance = _balance.Instance();
    return balance ? balance->Observable() : nullptr;
}

void ModelCityUI::Signal(const std::string& signal) {
    _game.Try([&](Core::Game::IGame& game) { game.Signal(signal); });
}

}  // namespace City::UI
