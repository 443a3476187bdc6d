#pragma once

#include <string>
#include <vector>

namespace engine {

// A sound held in memory: mono samples in -1..1 at `sampleRate`.
struct AudioClip {
    std::string name;
    int sampleRate = 48000;
    std::vector<float> samples;

    double Seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

}  // namespace engine
