#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "core/text/EnumNames.h"
#include "core/text/Format.h"
#include "presentation/utils/Random.h"

namespace KelCommon::Utils {

// Shared helpers: random picks, smooth random sequences, the flight arc, text formatting and the
// praise messages. A namespace rather than a class, so the helpers that need the scene graph and
// binders (GetOrAddComponent, FindObservable) sit beside these in their own headers. Random picks
// draw from one generator for the whole game.
namespace Helpers {

// The game's generator, made on first use from a random seed; Rnd().Seed(n) makes runs repeat.
Random& Rnd();
// Praise messages, in a fixed order. Nothing in the game reads them yet.
const std::vector<std::string>& MsgWin();

// True with probability `value` (a uniform number in 0..1 below it).
bool Chance(float value);

// An element at a uniformly random index; a default (empty) element for an empty collection.
template <std::ranges::random_access_range C>
std::ranges::range_value_t<C> GetRandomItem(const C& items) {
    const auto count = static_cast<std::size_t>(std::ranges::size(items));
    if (count == 0) return {};
    return *std::next(std::ranges::begin(items), static_cast<std::ptrdiff_t>(Rnd().Index(count)));
}

// The element that `seed` hashes to: the same seed picks the same element of an unchanged
// collection; a default (empty) element for an empty one.
template <std::ranges::random_access_range C, typename Seed>
std::ranges::range_value_t<C> GetHashedItem(const C& items, const Seed& seed) {
    const auto count = static_cast<std::size_t>(std::ranges::size(items));
    if (count == 0) return {};
    const std::size_t index = std::hash<Seed>{}(seed) % count;
    return *std::next(std::ranges::begin(items), static_cast<std::ptrdiff_t>(index));
}

// A uniformly random member of an enumeration declared with KEL_ENUM_NAMES.
template <Core::NamedEnum T>
T GetRandomEnum() {
    return static_cast<T>(Rnd().Index(Core::EnumCount<T>()));
}

// A function returning a smooth random sequence in 0..1 that drifts with real time: noise at a
// random offset, read at real time since start-up times a random speed of 0.8 to 1.1.
std::function<float()> GetPerlinSequence();

// The point at `pt` (clamped to 0..1) of the arc from `from` to `to` that rises `height` over
// the chord's middle: a cubic Bezier curve with both inner control points there.
glm::vec3 LerpParab(const glm::vec3& from, const glm::vec3& to, float pt, float height);

template <typename... A>
std::string Format(std::string_view str, const A&... args) {
    return Core::Format(str, args...);
}

// Where real time since start-up comes from: by default the current world's clock (a steady
// clock from first use when there is no world). Tests set their own; nullptr restores it.
void SetRealTimeSource(std::function<double()> source);
double RealTimeSinceStartup();

}  // namespace Helpers
}  // namespace KelCommon::Utils
