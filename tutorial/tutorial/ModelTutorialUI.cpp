/*
 * Backs the tutorial panel with a table of named properties. Visible and Message belong to this
 * model, while the balance, countdown and damage bar are pass-through entries whose lambdas fetch
 * the observable from its owning service. Where that service is absent they give an empty handle,
 * so the panel also works in scenes without it.
 */
#include "tutorial/tutorial/ModelTutorialUI.h"

namespace Tutorial {

namespace {

using KelCommon::Core::ObservableData;
using CityUI = KelCommon::Core::ObservableService<City::UI::ICityUI>;

// One of the city interface's observables, or the empty handle outside the city.
template <typename T>
ObservableData<T> FromCityUI(ObservableData<T> (City::UI::ICityUI::*read)() const) {
    // Looked up on each read and not kept, since the panel can be built before a city interface
    // exists.
    const City::UI::ICityUI* ui = CityUI::Instance();
    return ui ? (ui->*read)() : ObservableData<T>(nullptr);
}

}  // namespace

ModelTutorialUI::ModelTutorialUI() {
    _properties.Add("Visible", Visible);
    _properties.Add("Message", Message);
    _properties.AddPassThrough<int32_t>("Balance", [] {
        using Balance = KelCommon::Core::ObservableService<KelCommon::Utils::Balance::IBalance>;
        const KelCommon::Utils::Balance::IBalance* balance = Balance::Instance();
        return balance ? balance->Observable() : ObservableData<int32_t>(nullptr);
    });
    _properties.AddPassThrough<bool>("TimerVisible",
                                     [] { return FromCityUI(&City::UI::ICityUI::TimerVisible); });
    _properties.AddPassThrough<std::string>("TimerCounter",
                                            [] { return FromCityUI(&City::UI::ICityUI::TimerCounter); });
    _properties.AddPassThrough<bool>("DamageBarVisible",
                                     [] { return FromCityUI(&City::UI::ICityUI::DamageBarVisible); });
    _properties.AddPassThrough<float>("DamageBarProgress",
                                      [] { return FromCityUI(&City::UI::ICityUI::DamageBarProgress); });
}

void ModelTutorialUI::OnAlive() {
    KelCommon::Core::ObservableService<ITutorialUI>::Register(this);
}

// Withdraws the registration so that the registry does not keep pointing at a destroyed panel.
void ModelTutorialUI::OnDestroyed() {
    KelCommon::Core::ObservableService<ITutorialUI>::Release(this);
}

void ModelTutorialUI::Signal(const std::string& command) {
    _game.Try([&](Core::Game::IGame& game) { game.Signal(command); });
}

}  // namespace Tutorial
