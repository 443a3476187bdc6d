#pragma once

#include <cstdint>

#include "core/registry/ISignalHandler.h"
#include "core/text/EnumNames.h"
#include "core/text/TypeNames.h"

namespace City::RechargeOffer {

// The price and reason of an offer to refill a broken or empty car; the city defines it.
struct RechargeOfferArgs;

// The player's answer to the offer.
enum class RechargeOfferCallback : int32_t { Accept = 0, Dismiss = 1 };
KEL_ENUM_NAMES(RechargeOfferCallback, "Accept", "Dismiss")
KEL_TYPE_NAME(RechargeOfferCallback, "City.RechargeOffer.RechargeOfferCallback")

// The recharge popup. The answer goes to `context`, usually a game state: hold it through an
// engine::WeakRef (states are Trackable), since the state may be gone when the answer comes.
class IRechargeOffer {
public:
    virtual ~IRechargeOffer() = default;
    virtual void Show(KelCommon::Core::ISignalHandler<RechargeOfferCallback>& context,
                      const RechargeOfferArgs& args) = 0;
    virtual void Hide() = 0;
};
KEL_TYPE_NAME(IRechargeOffer, "City.RechargeOffer.IRechargeOffer")

}  // namespace City::RechargeOffer
