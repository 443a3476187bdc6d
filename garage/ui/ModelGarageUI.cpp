/*
 * Presents the garage's heads-up state as named properties and relays input to the game. `Visible`
 * is the one value held here; the other three properties call getters that look their model up in
 * the registry each time, so a model registered late is still found. Both signal overloads end in
 * one template that hands the signal on to the game.
 */
#include "garage/ui/ModelGarageUI.h"

#include "core/interfaces/IBalance.h"
#include "core/interfaces/IGame.h"
#include "core/interfaces/IRating.h"
#include "core/registry/ObservableService.h"

namespace Garage::UI {

using KelCommon::Core::ObservableData;
using KelCommon::Core::ObservableService;

namespace {

template <typename T>
void ForwardToGame(const T& signal) {
    ObservableService<Core::Game::IGame>::Try([&](Core::Game::IGame& game) { game.Signal(signal); });
}

}  // namespace

ModelGarageUI::ModelGarageUI() {
    _properties.Add("Visible", Visible);
    // Read on every lookup: the global models may be registered after this component is made.
    _properties.AddPassThrough<int32_t>("Balance", [this] { return Balance(); });
    _properties.AddPassThrough<bool>("BtnNextVisible", [this] { return BtnNextVisible(); });
    _properties.AddPassThrough<float>("RatingProgress", [this] { return RatingProgress(); });
}

void ModelGarageUI::OnAlive() {
    ObservableService<IGarageUI>::Register(this);
}

ObservableData<int32_t> ModelGarageUI::Balance() const {
    auto* balance = ObservableService<KelCommon::Utils::Balance::IBalance>::Instance();
    // With no balance registered the result is built from nullptr, an empty observable, so a
    // caller must be ready for one with no value behind it.
    return balance ? balance->Observable() : nullptr;
}

ObservableData<bool> ModelGarageUI::BtnNextVisible() const {
    auto* rating = ObservableService<Core::Rating::IRating>::Instance();
    return rating ? rating->LevelComplete() : nullptr;
}

ObservableData<float> ModelGarageUI::RatingProgress() const {
    auto* rating = ObservableService<Core::Rating::IRating>::Instance();
    return rating ? rating->Progress() : nullptr;
}

void ModelGarageUI::Show() {
    Visible.SetValue(true);
}

void ModelGarageUI::Hide() {
    Visible.SetValue(false);
}

void ModelGarageUI::Signal(const KelCommon::Controls::JoystickSignal& signal) {
    ForwardToGame(signal);
}

void ModelGarageUI::Signal(const std::string& signal) {
    ForwardToGame(signal);
}

}  // namespace Garage::UI
