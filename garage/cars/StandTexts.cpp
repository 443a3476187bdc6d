/*
 * Builds the stands' labels, embedding icons as sprite tags.
 */
#include "garage/cars/StandTexts.h"

#include "core/text/Format.h"

namespace Garage::Cars {

using KelCommon::Core::Format;

std::string AmountText(float amount) {
    return Format("{0}", amount);
}

std::string BuyLabel(int32_t cost) {
    return Format("BUY {0}<sprite name=cash>", cost);
}

// The icon stands before the number here, but after it in BuyLabel.
std::string UpgradePriceLabel(int32_t cost) {
    return Format("<sprite name=cash> {0}", cost);
}

std::string UpgradeStepLabel(float now, float next) {
    return Format("{0}<sprite name=arrow>{1}", now, next);
}

}  // namespace Garage::Cars
