/*
 * Builds the label texts of the garage's stations from plain numbers, without touching any shared
 * state.
 */
#include "garage/areas/AreaTexts.h"

#include <cstdio>

#include "core/text/Format.h"

namespace Garage::Areas {

std::string CostText(int32_t cost) {
    return std::to_string(cost);
}

std::string IncomePerMinuteText(float coinsPerSecond) {
    const float perMinute = coinsPerSecond * 60.0f;
    char text[32];
    // From ten million up the form turns scientific: 12345678 reads "1.234568e+07". Seven digits
    // with sign and exponent fit easily in 32 characters.
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(perMinute));
    return text;
}

std::string MoneyBalanceText(int32_t pending, int32_t capacity) {
    return KelCommon::Core::Format("{0} / {1}", pending, capacity);
}

std::string CollectLabelText(int32_t pending) {
    return KelCommon::Core::Format("COLLECT <sprite name=cash> \n{0}", pending);
}

}  // namespace Garage::Areas
