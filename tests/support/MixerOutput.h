#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Mixer.h"

namespace testing_support {

// The next `seconds` of what the speakers would get, as interleaved stereo samples.
inline std::vector<float> Listen(engine::Mixer& mixer, double seconds) {
    std::vector<float> out(size_t(seconds * mixer.SampleRate()) * 2);
    mixer.Mix(out.data(), int(out.size() / 2));
    return out;
}

// The loudest sample from `from` on: 0 is silence.
inline float Peak(const std::vector<float>& samples, size_t from = 0) {
    float peak = 0;
    for (size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

}  // namespace testing_support
