#pragma once

#include <cstdint>
#include <string>

#include "core/text/TypeNames.h"

namespace City::RechargeOffer {

// The price and reason of an offer to refill the car: the city play state makes one per offer,
// the recharge offer shows it. Here rather than in the city so that the game flow can build it.
struct RechargeOfferArgs {
    int32_t cost = 0;
    std::string message;
};
KEL_TYPE_NAME(RechargeOfferArgs, "City.RechargeOffer.RechargeOfferArgs")

}  // namespace City::RechargeOffer
