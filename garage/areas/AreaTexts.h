#pragma once

#include <cstdint>
#include <string>

namespace Garage::Areas {

// A price as the station's labels show it: plain decimal, a negative one as such ("-1").
std::string CostText(int32_t cost);

// Coins per second as coins per minute, in the short general form of a float with at most seven
// significant digits ("90", "7.5"): a float sum such as 0.3 * 60 reads "18", not "18.000002".
std::string IncomePerMinuteText(float coinsPerSecond);

// The cashier's pile over its capacity: "87 / 500".
std::string MoneyBalanceText(int32_t pending, int32_t capacity);

// The collect button's caption, with the cash icon and the amount on a second line.
std::string CollectLabelText(int32_t pending);

}  // namespace Garage::Areas
