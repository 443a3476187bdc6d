/*
 * Serves the game's advert requests by passing them to the world's advert simulator, which is
 * looked up afresh through Sdk for each request and may be null. OnAlive registers the service for
 * callers to find, and OnFirstFrame schedules the banner. Results come back through a handler that
 * is set on the simulator before the advert is shown. With noAds set, requests that carry a
 * callback run it at once and show nothing.
 */
#include "city/ads/ServiceAdSystem.h"

#include <string>
#include <utility>

#include "core/registry/ObservableService.h"
#include "core/text/Format.h"
#include "engine/ads/AdSimulator.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace AdSystem {

engine::AdSimulator* ServiceAdSystem::Sdk() const {
    return engine::AdSimulator::Of(GetWorld());
}

void ServiceAdSystem::OnAlive() {
    GetObject().KeepAcrossScenes();
    KelCommon::Core::ObservableService<IAdSystem>::Register(this);
}

// The banner comes ten seconds after start, whatever noAds says.
void ServiceAdSystem::OnFirstFrame() {
    if (!Sdk()) engine::Log::Warning("No advert network in this world: no advert will ever be ready");
    GetWorld().Wait(
        kBannerDelay,
        [this] {
            // The simulator is looked up again when the delay ends, not kept from when the wait
            // began.
            if (engine::AdSimulator* sdk = Sdk()) sdk->ShowBanner("0");
        },
        this);
}

void ServiceAdSystem::ShowRewarded(KelCommon::Core::Callback onRewarded) {
    engine::Log::Info(KelCommon::Core::Format("ShowRewarded started. noAds: {0}", noAds ? "True" : "False"));
    if (noAds) {
        // The reward is given before ShowRewarded returns, so callers must be ready for the
        // callback to run inside their own call.
        if (onRewarded) onRewarded();
        return;
    }
    engine::AdSimulator* sdk = Sdk();
    engine::Log::Info("ShowRewarded set callback");
    if (sdk) {
        // The handler takes over the callback and must be in place before the advert is shown, or
        // its result could be missed. Only code "1" earns the reward.
        sdk->SetResultHandler([onRewarded = std::move(onRewarded)](const std::string& code) {
            engine::Log::Info("Reward callback started");
            if (code != "1") {
                engine::Log::Info("Reward callback failed");
                return;
            }
            if (onRewarded) onRewarded();
            engine::Log::Info("Reward callback success");
        });
    }
    engine::Log::Info("ShowRewarded check if ad exists");
    // Shown only when the network has one ready; otherwise the reward never comes.
    if (sdk) sdk->ShowRewarded();
}

void ServiceAdSystem::ShowHidden(KelCommon::Core::Callback onClosed) {
    if (noAds) {
        if (onClosed) onClosed();
        return;
    }
    engine::AdSimulator* sdk = Sdk();
    if (!sdk) return;
    // The handler may outlive this service. If the service is gone, the banner is left alone, but
    // onClosed can still run.
    auto self = engine::WeakRef<ServiceAdSystem>::To(this);
    sdk->SetResultHandler([self, onClosed = std::move(onClosed)](const std::string& code) {
        if (ServiceAdSystem* service = self.Get()) {
            if (engine::AdSimulator* network = service->Sdk()) network->ShowBanner("0");
        }
        if (code == "1" && onClosed) onClosed();
    });
    if (sdk->IsHiddenReady()) sdk->ShowHidden();
}

void ServiceAdSystem::ShowInterstitial() {
    engine::AdSimulator* sdk = Sdk();
    if (!noAds && sdk && sdk->IsInterstitialReady()) sdk->ShowInterstitial();
}

// Every second call, not every third, tries an interstitial.
void ServiceAdSystem::ShowThirdInterstitial() {
    _interCounter += 1;
    if (_interCounter < 2) return;
    // The count restarts even if no interstitial is ready, so a missed turn is not made up on the
    // next call.
    _interCounter = 0;
    ShowInterstitial();
}

void ServiceAdSystem::SetNativeAd(bool active) {
    engine::AdSimulator* sdk = Sdk();
    if (noAds || !sdk) return;
    if (active) {
        // Checked before the banner is hidden, so the banner stays when there is no native advert
        // to replace it.
        if (!sdk->IsBigNativeReady()) return;
        sdk->HideBanner();
        sdk->ShowBigNative();
    } else {
        sdk->HideBigNative();
        sdk->ShowBanner("0");
    }
}

// The icon is moved, never hidden.
void ServiceAdSystem::SetSuspensionIcon(bool active) {
    engine::AdSimulator* sdk = Sdk();
    if (noAds || !sdk) return;
    if (active) {
        sdk->ShowFloatingIcon(100.0f, 100.0f);
    } else {
        sdk->ShowFloatingIcon(200.0f, 200.0f);
    }
}

// Style 2 on every fifth call.
void ServiceAdSystem::ShowMutualPush() {
    engine::AdSimulator* sdk = Sdk();
    if (noAds || !sdk) return;
    // The counter runs from 0 to 4 and wraps: from 3 it goes to 4, which gives style 1, then to 0,
    // which gives style 2.
    _mutual = (_mutual + 1) % 5;
    sdk->ShowMutualPush(_mutual == 0 ? 2 : 1);
}

}  // namespace AdSystem
