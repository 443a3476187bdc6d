/*
 * Decides where a ride starts and ends, which kind it is, and how it is timed, judged and paid.
 * The two choosers share one random draw and differ in the test a point must pass and in what they
 * fall back on when no point passes. The rest are plain sums on their arguments, and the only
 * state that changes between calls is the random source the caller hands in.
 */
#include "city/customers/PickRules.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "core/text/Format.h"
#include "presentation/utils/Random.h"

namespace City::CustomerSystem::PickRules {

namespace {

// Draws like the game always has (again until a point qualifies), but gives up after enough
// misses and takes a uniform pick among the qualifying points, so the draw always ends.
template <typename Qualifies>
std::optional<std::size_t> Draw(std::size_t count, Qualifies&& qualifies, KelCommon::Utils::Random& random) {
    // The limit grows with the number of points, so five points allow 320 misses. Both callers
    // turn away a count of zero first, so Index is not asked to choose from nothing.
    const std::size_t attempts = 64 * count;
    for (std::size_t i = 0; i < attempts; ++i) {
        const std::size_t index = random.Index(count);
        if (qualifies(index)) return index;
    }
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < count; ++i)
        if (qualifies(i)) candidates.push_back(i);
    if (candidates.empty()) return std::nullopt;
    return candidates[random.Index(candidates.size())];
}

}  // namespace

std::optional<std::size_t> ChoosePick(std::size_t count, std::optional<std::size_t> previous, bool tutorial,
                                      KelCommon::Utils::Random& random) {
    if (count == 0) return std::nullopt;
    // An empty `previous` differs from every index, so without a last drop point any point passes.
    std::optional<std::size_t> chosen = Draw(
        count, [&](std::size_t i) { return i != previous; }, random);
    if (!chosen) chosen = previous;  // a single point serves every ride
    // Set after the draw, so a tutorial level uses up random numbers as an ordinary one does.
    if (tutorial) chosen = 0;
    return chosen;
}

std::optional<std::size_t> ChooseDrop(std::span<const glm::vec3> positions, std::size_t pick,
                                      float minDistance, bool tutorial, KelCommon::Utils::Random& random,
                                      bool* found) {
    if (found) *found = true;
    const std::size_t count = positions.size();
    if (count == 0) return std::nullopt;
    // A pick index out of range measures from the first point instead of reading past the end.
    const glm::vec3 from = positions[pick < count ? pick : 0];
    auto distance = [&](std::size_t i) { return glm::distance(positions[i], from); };
    std::optional<std::size_t> chosen = Draw(
        count, [&](std::size_t i) { return distance(i) >= minDistance; }, random);
    if (!chosen) {
        if (found) *found = false;
        // The strict comparison keeps the earlier of two equally far points. With a single point
        // that point is the answer, so the ride ends where it began.
        std::size_t farthest = 0;
        for (std::size_t i = 1; i < count; ++i)
            if (distance(i) > distance(farthest)) farthest = i;
        chosen = farthest;
    }
    // The last point wins whatever its distance; `found` still reports on the draw, not on this
    // point.
    if (tutorial) chosen = count - 1;
    return chosen;
}

CustomerMode RollMode(float unit, int32_t chanceTime, int32_t chanceSafe, int32_t chanceNone) {
    const float time = static_cast<float>(chanceTime);
    const float safe = static_cast<float>(chanceSafe);
    const float none = static_cast<float>(chanceNone);
    // The unit is stretched over the sum of the weights and cut in the order None, Safe, Time.
    // With weights 2, 2 and 1 for time, safe and none, 0.1 gives 0.5 and None, 0.5 gives 2.5 and
    // Safe, 0.7 gives 3.5 and Time. If all weights are zero, the result is Time.
    const float v = unit * (time + safe + none);
    if (v < none) return CustomerMode::None;
    if (v < safe + none) return CustomerMode::Safe;
    return CustomerMode::Time;
}

int64_t RoundedMilliseconds(float seconds) {
    if (!std::isfinite(seconds)) return 0;
    return std::llround(static_cast<double>(seconds) * 1000.0);
}

std::string TimerText(float seconds) {
    // Rounding to milliseconds comes first and whole seconds are then cut down: 29.9996 shows as
    // 00:30, but 29.96 as 00:29. Minutes do not wrap at the hour.
    const int64_t ms = RoundedMilliseconds(seconds);
    const int64_t minutes = ms / 60000;
    const int64_t secondsInMinute = (ms / 1000) % 60;
    return KelCommon::Core::Format("{0:D2}:{1:D2}", minutes, secondsInMinute);
}

float DamageShare(float health, float startHealth, float maxDamage) {
    // The share is not clamped: from 100 down to 85 with 10 allowed gives 1.5. `maxDamage` must
    // not be zero.
    return std::abs(health - startHealth) / maxDamage;
}

bool SafeRideWon(float health, float startHealth, float maxDamage) {
    // Losing exactly the allowed damage already fails the ride, and a gain in health counts like a
    // loss.
    return std::abs(health - startHealth) < maxDamage;
}

int32_t Fare(CustomerMode mode, bool result, int32_t rewardWin, int32_t rewardLose, int32_t rewardCommon) {
    if (mode == CustomerMode::None) return rewardCommon;
    return result ? rewardWin : rewardLose;
}

}  // namespace City::CustomerSystem::PickRules
