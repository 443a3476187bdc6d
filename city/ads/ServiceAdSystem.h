#pragma once

#include <cstdint>

#include "core/interfaces/IAdSystem.h"
#include "engine/scene/Component.h"

namespace engine {
class AdSimulator;
}

namespace AdSystem {

// The game's one way to the advert network: rewarded and hidden videos with a completion
// callback, interstitials (also every second call of the throttled variant), the big native
// advert that stands in for the banner while a popup is open, the floating icon and the
// mutual-push display. `noAds` turns every advert off (rewards then come at once). It lives
// across scene loads. Without a network in the world, no advert is ever ready.
class ServiceAdSystem final : public engine::Component, public IAdSystem {
public:
    bool noAds = false;

    static constexpr double kBannerDelay = 10.0;

    void ShowRewarded(KelCommon::Core::Callback onRewarded) override;
    void ShowHidden(KelCommon::Core::Callback onClosed) override;
    void ShowInterstitial() override;
    void ShowThirdInterstitial() override;
    void SetNativeAd(bool active) override;
    void SetSuspensionIcon(bool active) override;
    void ShowMutualPush() override;

protected:
    void OnAlive() override;
    void OnFirstFrame() override;

private:
    engine::AdSimulator* Sdk() const;

    int32_t _interCounter = 0;
    int32_t _mutual = 0;
};

}  // namespace AdSystem
