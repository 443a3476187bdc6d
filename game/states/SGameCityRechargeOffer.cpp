#include "game/states/SGameCityRechargeOffer.h"

#include "game/states/RideClock.h"
#include "game/states/SGameCityPlay.h"
#include "game/states/SGameGarageLoad.h"

namespace Core::Game {

using City::RechargeOffer::RechargeOfferCallback;

void SGameCityRechargeOffer::Enter(const City::RechargeOffer::RechargeOfferArgs& args) {
    HoldRideClock(_pickSystem);
    if (auto* offer = _recharge.Instance()) offer->Show(*this, args);
    if (auto* ads = _ads.Instance()) {
        ads->SetNativeAd(true);
        ads->ShowInterstitial();
    }
}

void SGameCityRechargeOffer::Exit() {
    ReleaseRideClock(_pickSystem);
    if (auto* offer = _recharge.Instance()) offer->Hide();
    if (auto* ads = _ads.Instance()) ads->SetNativeAd(false);
}

void SGameCityRechargeOffer::Signal(const RechargeOfferCallback& answer) {
    // The offer answers this state directly, not through the game: an answer to an offer that
    // is no longer open is nobody's.
    if (&Fsm().CurrentState() != this) return;
    if (answer == RechargeOfferCallback::Accept) {
        // The offer has refilled the car already; the drive goes on from where it stopped.
        ChangeState<SGameCityPlay>();
        return;
    }
    _pickSystem.Try([](City::CustomerSystem::IPickSystem& picks) { picks.Init(); });
    ChangeState<SGameGarageLoad>();
}

}  // namespace Core::Game
