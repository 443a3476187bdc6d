#include "game/states/SGameGarageDialog.h"

#include "economy/data/LevelEntry.h"
#include "game/states/CurrentLevel.h"
#include "game/states/RideClock.h"
#include "game/states/SGameCityRespawn.h"
#include "game/states/SGameGarageLoad.h"
#include "presentation/popup/PopupData.h"

namespace Core::Game {

const LevelLoader::LevelEntry& SGameGarageDialog::LevelData() const {
    return CurrentLevelEntry(_level.Instance(), Context());
}

void SGameGarageDialog::Enter() {
    HoldRideClock(_pickSystem);
    // No title and no decline button: the popup only offers to go in.
    _popup.Try([this](UI::IPopup& popup) { popup.ShowPopup(UI::PopupData(&Context(), "", "车库", "进入")); });
    _ads.Try([](AdSystem::IAdSystem& ads) { ads.SetNativeAd(true); });
}

void SGameGarageDialog::Exit() {
    ReleaseRideClock(_pickSystem);
    _popup.Try([](UI::IPopup& popup) { popup.HidePopup(); });
    _ads.Try([](AdSystem::IAdSystem& ads) { ads.SetNativeAd(false); });
}

void SGameGarageDialog::Signal(const UI::PopupResponse& response) {
    if (response == UI::PopupResponse::Accept) {
        _pickSystem.Try([](City::CustomerSystem::IPickSystem& picks) { picks.Init(); });
        ChangeState<SGameGarageLoad>();
        return;
    }
    // Paid when the coins are there; the car goes back to its start either way.
    if (auto* balance = _balance.Instance()) balance->TryPay(LevelData().repairCost);
    ChangeState<SGameCityRespawn>();
}

}  // namespace Core::Game
