/*
 * Puts the economy into its tutorial state first, then loads the garage in steps: the splash calls
 * OnSplashShown, and the finished load changes to SGameTutorialGarage, with Exit hiding the
 * splash.
 */
#include "game/states/SGameTutorialGarageLoad.h"

#include <limits>

#include "game/states/SGameLevelStep.h"
#include "game/states/SGameTutorialGarage.h"

namespace Core::Game {

void SGameTutorialGarageLoad::Enter() {
    if (auto* rating = _rating.Instance()) rating->Update(std::numeric_limits<int32_t>::min());
    if (auto* idle = _idle.Instance()) {
        if (auto* garage = _garage.Instance()) ResetStaff(*idle, *garage);
    }
    // Set, not added: entering again after a restart gives 30 coins once more, not 60.
    if (auto* balance = _balance.Instance()) balance->Observable().SetValue(30);
    _levelLoader.Try([](LevelLoader::ILevelLoader& loader) { loader.PrepareGarage(0); });
    // Weak, so a splash callback arriving after this state is gone is dropped.
    auto self = engine::WeakRef<SGameTutorialGarageLoad>::To(this);
    _splash.Try([self](UI::ISplashscreen& splash) {
        splash.Show("ENTERING GARAGE", [self] {
            if (SGameTutorialGarageLoad* state = self.Get()) state->OnSplashShown();
        });
    });
}

void SGameTutorialGarageLoad::OnSplashShown() {
    _levelLoader.Try([this](LevelLoader::ILevelLoader& loader) {
        loader.LoadGarage(0, [this] { ChangeState<SGameTutorialGarage>(); });
    });
}

void SGameTutorialGarageLoad::Exit() {
    _splash.Try([](UI::ISplashscreen& splash) { splash.Hide(); });
}

}  // namespace Core::Game
