/*
 * Declares the calls through which the game asks for adverts; the rewarded and hidden kinds take a
 * callback, the others only start or switch something.
 */
#pragma once

#include "core/registry/Callback.h"
#include "core/text/TypeNames.h"

namespace AdSystem {

// The advert service over the publisher's advert SDK.
class IAdSystem {
public:
    // Lets an implementation be deleted through this interface.
    virtual ~IAdSystem() = default;
    // The call returns no result, so the reward has to be given from the callback and not after
    // the call.
    virtual void ShowRewarded(KelCommon::Core::Callback onRewarded) = 0;
    virtual void ShowHidden(KelCommon::Core::Callback onClosed) = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowThirdInterstitial() = 0;
    virtual void SetNativeAd(bool active) = 0;
    virtual void SetSuspensionIcon(bool active) = 0;
    virtual void ShowMutualPush() = 0;
};
KEL_TYPE_NAME(IAdSystem, "AdSystem.IAdSystem")

}  // namespace AdSystem
