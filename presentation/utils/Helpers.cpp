/*
 * Supplies random picks, an arc formula and a replaceable clock. Chance and GetPerlinSequence draw
 * from the one generator behind Rnd, and the sequences read time through RealTimeSinceStartup, so
 * a source set later also drives sequences already handed out.
 */
#include "presentation/utils/Helpers.h"

#include <algorithm>
#include <chrono>

#include "engine/scene/World.h"
#include "presentation/utils/PerlinNoise.h"

namespace KelCommon::Utils::Helpers {
namespace {

std::function<double()>& TimeSource() {
    static std::function<double()> source;
    return source;
}

// Without a world, time counts from the first call that finds none, so that first reading is about
// 0.
double DefaultRealTime() {
    if (const engine::World* world = engine::World::Current()) return world->GetTime().RealTimeSinceStartup();
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

Random& Rnd() {
    static Random random(std::random_device{}());
    return random;
}

const std::vector<std::string>& MsgWin() {
    static const std::vector<std::string> messages{
        "Tremendous!", "Wicked!",         "You Rock!",    "Champion!",   "Insane!",      "Wonderful!",
        "Splendid!",   "Well done!",      "Awesome!",     "Marvellous!", "Lovely!",      "Super!",
        "Great!",      "Glorious!",       "Fantastic!",   "Smashing!",   "Fantabulous!", "Gorgeous!",
        "Heavenly!",   "Incredible!",     "Sensational!", "Cool!",       "Nice!",        "OK!",
        "Good!",       "You are good...", "Amazing!",     "Perfect!",    "Magnificent!", "Excellent!"};
    return messages;
}

bool Chance(float value) {
    // Value stays below 1, so a chance of 1 or more always succeeds and one of 0 or less never
    // does.
    return Rnd().Value() < value;
}

std::function<float()> GetPerlinSequence() {
    const float speed = static_cast<float>(Rnd().Next(8, 12)) / 10.0f;
    const float offset = static_cast<float>(Rnd().NextInt32());
    return [speed, offset] { return PerlinNoise(offset, RealTimeSinceStartup() * speed); };
}

glm::vec3 LerpParab(const glm::vec3& from, const glm::vec3& to, float pt, float height) {
    const float p = std::clamp(pt, 0.0f, 1.0f);
    const float u = 1.0f - p;
    const glm::vec3 middle = (from + to) * 0.5f + glm::vec3(0.0f, height, 0.0f);
    // At pt 0.5 the weights are 0.125, 0.375, 0.375 and 0.125, so a height of 4 lifts the curve 3
    // above the chord's middle.
    return u * u * u * from + 3.0f * u * u * p * middle + 3.0f * u * p * p * middle + p * p * p * to;
}

void SetRealTimeSource(std::function<double()> source) {
    TimeSource() = std::move(source);
}

double RealTimeSinceStartup() {
    const auto& source = TimeSource();
    return source ? source() : DefaultRealTime();
}

}  // namespace KelCommon::Utils::Helpers
