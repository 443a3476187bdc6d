/*
 * Turns a click into one request to the world's AdSimulator, chosen by the button's kind. The two
 * video kinds that report a result first install a handler, which stores the code in the button
 * when the simulator delivers it on a later frame or on closing. The other kinds report nothing
 * back.
 */
#include "engine/ads/AdRequestButton.h"

#include <array>

#include "engine/log/Log.h"
#include "engine/prefab/ComponentFactory.h"
#include "engine/scene/World.h"

namespace engine {

// The unnamed argument only selects this overload by its type. The table is static, so the
// returned span stays valid after the call.
std::span<const std::pair<std::string_view, AdKind>> FieldEnumNames(AdKind) {
    static constexpr std::array<std::pair<std::string_view, AdKind>, 7> names{
        {{"Interstitial", AdKind::Interstitial},
         {"Rewarded", AdKind::Rewarded},
         {"Hidden", AdKind::Hidden},
         {"BigNative", AdKind::BigNative},
         {"Banner", AdKind::Banner},
         {"FloatingIcon", AdKind::FloatingIcon},
         {"MutualPush", AdKind::MutualPush}}};
    return names;
}

void AdRequestButton::OnPointerClick(const PointerEventData&) {
    AdSimulator* ads = AdSimulator::Of(GetWorld());
    if (!ads) {
        Log::Info("Advert button: no advert network in this run");
        return;
    }
    // The result comes after this call has returned, and the button may be destroyed by then. A
    // weak reference lets the handler still log the code and skip the store.
    WeakRef<AdRequestButton> self = WeakRef<AdRequestButton>::To(this);
    switch (kind) {
        case AdKind::Interstitial:
            ads->ShowInterstitial();
            break;
        case AdKind::Rewarded:
        case AdKind::Hidden:
            ads->SetResultHandler([self](const std::string& code) {
                if (AdRequestButton* button = self.Get()) button->_lastResult = code;
                Log::Info("Advert button: result " + code);
            });
            if (kind == AdKind::Rewarded) {
                ads->ShowRewarded();
            } else {
                ads->ShowHidden();
            }
            break;
        case AdKind::BigNative:
            // The native advert and the banner have no countdown to end them, so a second click
            // takes them down.
            if (ads->BigNativeShowing()) {
                ads->HideBigNative();
            } else {
                ads->ShowBigNative();
            }
            break;
        case AdKind::Banner:
            if (ads->BannerShowing()) {
                ads->HideBanner();
            } else {
                ads->ShowBanner("0");
            }
            break;
        case AdKind::FloatingIcon:
            ads->ShowFloatingIcon(100, 100);
            break;
        case AdKind::MutualPush:
            ads->ShowMutualPush(1);
            break;
    }
}

void RegisterAdsComponents(ComponentFactory& factory) {
    factory.Register<AdRequestButton>("AdRequestButton").Field("kind", &AdRequestButton::kind);
}

}  // namespace engine
