#include "economy/idle/PendingCash.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/time/Clock.h"

namespace Core::IdleGame {

int32_t ComputePendingCash(int64_t nowTicks, int64_t originTicks, int32_t bankedCash, float ratePerSecond,
                           int32_t capacity) {
    int64_t elapsedTicks = 0;
    if (__builtin_sub_overflow(nowTicks, originTicks, &elapsedTicks))
        elapsedTicks = nowTicks > originTicks ? std::numeric_limits<int64_t>::max() : 0;
    float elapsedSeconds =
        static_cast<float>(static_cast<double>(elapsedTicks) / static_cast<double>(engine::kTicksPerSecond));
    if (!(elapsedSeconds > 0.0f)) elapsedSeconds = 0.0f;

    const float accruedFloat = ratePerSecond * elapsedSeconds;
    // nearbyint rounds in the default mode, to nearest with ties to even: 2.5 gives 2, 3.5 gives 4.
    double accrued = std::nearbyint(static_cast<double>(accruedFloat));
    if (!(accrued > 0.0)) accrued = 0.0;  // no negative rate or NaN empties the pile
    constexpr int64_t kAccrualCeiling = 4'000'000'000'000'000'000;  // far above any capacity
    const int64_t accrued64 =
        accrued < static_cast<double>(kAccrualCeiling) ? static_cast<int64_t>(accrued) : kAccrualCeiling;

    const int64_t banked = std::max<int64_t>(bankedCash, 0);
    int64_t pending = std::min<int64_t>(banked + accrued64, capacity);
    pending = std::max(pending, banked);
    return static_cast<int32_t>(pending);
}

}  // namespace Core::IdleGame
