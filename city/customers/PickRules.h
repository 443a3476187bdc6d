#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include <glm/vec3.hpp>

#include "city/customers/PickTypes.h"

namespace KelCommon::Utils {
class Random;
}

namespace City::CustomerSystem {

// The choices and sums of the ride loop, free of the scene so each rule can be checked alone.
namespace PickRules {

// A pick point: a random index other than `previous` (the last drop point); the first point in a
// tutorial level, once the draw is made. With a single point that is also `previous`, that point.
// Empty only when there are no points.
std::optional<std::size_t> ChoosePick(std::size_t count, std::optional<std::size_t> previous, bool tutorial,
                                      KelCommon::Utils::Random& random);

// A drop point: a random index at least `minDistance` from the pick point; the last point in a
// tutorial level, once the draw is made. When no point lies that far, the farthest one and
// `found` is set false. Empty only when there are no points.
std::optional<std::size_t> ChooseDrop(std::span<const glm::vec3> positions, std::size_t pick,
                                      float minDistance, bool tutorial, KelCommon::Utils::Random& random,
                                      bool* found = nullptr);

// The ride kind for a uniform number in 0..1 and the three weights.
CustomerMode RollMode(float unit, int32_t chanceTime, int32_t chanceSafe, int32_t chanceNone);

// Seconds as a time span rounded to whole milliseconds.
int64_t RoundedMilliseconds(float seconds);
// "MM:SS": whole minutes and the seconds within the minute.
std::string TimerText(float seconds);

// Health lost (or gained) since the ride began, as a share of the allowed damage.
float DamageShare(float health, float startHealth, float maxDamage);
// True when a careful ride lost less than it may.
bool SafeRideWon(float health, float startHealth, float maxDamage);

// The fare of a ride of `mode` with `result`.
int32_t Fare(CustomerMode mode, bool result, int32_t rewardWin, int32_t rewardLose, int32_t rewardCommon);

}  // namespace PickRules
}  // namespace City::CustomerSystem
