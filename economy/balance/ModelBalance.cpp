/*
 * Holds the saved coin balance and keeps it from 0 to the largest int32_t: loading repairs a
 * negative value, payments need enough coins and receipts are capped.
 */
#include "economy/balance/ModelBalance.h"

#include <limits>
#include <string>

#include "engine/log/Log.h"

namespace KelCommon::Utils::Balance {

ModelBalance::ModelBalance() {
    _observable.ConnectPref("Balance", 0);
    // A damaged save: a negative balance would refuse every purchase, a free car included.
    if (const int32_t stored = _observable.Value(); stored < 0) {
        engine::Log::Warning("The saved balance \"Balance\" was " + std::to_string(stored) +
                             " coins, below 0; it is set to 0");
        _observable.SetValue(0);
    }
    _properties.Add("Observable", _observable);
}

bool ModelBalance::TryPay(int32_t amount) {
    if (amount < 0) {
        engine::Log::Error("Invalid payment amount");
        return false;
    }
    // With the amount neither negative nor above the balance, the subtraction cannot go below 0:
    // paying 50 from 50 leaves 0, paying 51 is refused.
    const int32_t balance = _observable.Value();
    if (balance < amount) {
        engine::Log::Error("Insufficient funds");
        return false;
    }
    _observable.SetValue(balance - amount);
    return true;
}

void ModelBalance::Receive(int32_t amount) {
    if (amount < 0) {
        engine::Log::Error("Invalid receipt amount");
        return;
    }
    // Adding in 64 bits lets the cap see the true sum: 2147483000 + 1000 is 2147484000, stored as
    // 2147483647.
    const int64_t sum = int64_t{_observable.Value()} + amount;
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    _observable.SetValue(static_cast<int32_t>(sum < kMax ? sum : kMax));
}

}  // namespace KelCommon::Utils::Balance
