/*
 * Publishes the driving screen's values by name in a property table and registers the object as
 * the ICityUI service. Some values are held here and written through the handles the interface
 * returns; fuel, health and coins are fetched from other services on lookup. While the screen
 * shows, each frame turns the car body's velocity into the gauge's share. Button keys go straight
 * on to the game service.
 */
#include "city/ui/ModelCityUI.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace City::UI {

using KelCommon::Core::ObservableData;
using KelCommon::Core::ObservableService;

ModelCityUI::ModelCityUI() {
    _properties.Add("Visible", Visible);
    _properties.Add("CustomerMessageVisible", CustomerMessageVisible);
    _properties.Add("SpeedProgress", SpeedProgress);
    // The listener captures the flag's handle rather than `this`, and sets it by whether the new
    // message is empty.
    _customerMessage.Listeners().Add(
        [shown = CustomerMessageVisible](const std::string& message) { shown.SetValue(!message.empty()); });
    _properties.Add("CustomerMessage", _customerMessage);
    _properties.Add("TimerVisible", _timerVisible);
    _properties.Add("TimerCounter", _timerCounter);
    _properties.Add("DamageBarVisible", _damageBarVisible);
    _properties.Add("DamageBarProgress", _damageBarProgress);
    // Read on every lookup: the interface may come alive before the global models are installed.
    _properties.AddPassThrough<float>("GasProgress", [this] { return GasProgress(); });
    // The screen's health value is the garage's GearProgress, under another name.
    _properties.AddPassThrough<float>("HealthProgress", [this] { return HealthProgress(); });
    _properties.AddPassThrough<int32_t>("Balance", [this] { return Balance(); });
}

void ModelCityUI::OnAlive() {
    ObservableService<ICityUI>::Register(this);
}

// The car is placed after the interface comes alive and replaced on a respawn: looked up each
// frame, and only while the screen shows.
void ModelCityUI::OnFrame() {
    // While hidden, SpeedProgress keeps its last share; it is brought up to date on the first
    // frame after Show.
    if (!Visible.Value()) return;
    Car::IPlayerCity* car = _car.Instance();
    engine::Transform* transform = car ? car->Transform().Get() : nullptr;
    const auto* body = transform ? transform->GetObject().FindComponent<engine::Rigidbody>() : nullptr;
    float share = 0.0f;
    // With a full scale of 20, 5 m/s gives 0.25 and 30 m/s is held at 1. Without a car, a body or
    // a positive scale the share stays 0.
    if (body && speedFullScale > 0.0f)
        share = std::clamp(glm::length(body->Velocity()) / speedFullScale, 0.0f, 1.0f);
    // clamp lets NaN through, and NaN differs even from itself, so the test below would write it
    // again on every frame.
    if (!std::isfinite(share)) share = 0.0f;
    if (share != SpeedProgress.Value()) SpeedProgress.SetValue(share);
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
