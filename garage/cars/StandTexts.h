#pragma once

#include <cstdint>
#include <string>

namespace Garage::Cars {

// A tank or durability amount in the short general form of a float ("12.5", "3").
std::string AmountText(float amount);

// The main button of a locked car: "BUY 250<sprite name=cash>".
std::string BuyLabel(int32_t cost);

// The price on an upgrade button: "<sprite name=cash> 40".
std::string UpgradePriceLabel(int32_t cost);

// An amount now and after the upgrade: "3<sprite name=arrow>4".
std::string UpgradeStepLabel(float now, float next);

}  // namespace Garage::Cars
