#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Sums playing sounds into stereo frames. The audio thread calls Mix; the game thread starts,
// stops and mutes voices; one lock keeps them apart. A muted voice keeps playing silently, so
// unmuting the music picks it up where it would be.
class Mixer {
public:
    using VoiceId = uint32_t;

    explicit Mixer(int sampleRate = 48000) : _sampleRate(sampleRate) {}

    int SampleRate() const { return _sampleRate; }

    // 0 when the clip is empty or null.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, bool muted = false);
    void Stop(VoiceId voice);
    void StopAll();
    void SetMuted(VoiceId voice, bool muted);
    void SetVolume(VoiceId voice, float volume);
    bool IsPlaying(VoiceId voice) const;
    int VoiceCount() const;
    void SetMasterVolume(float volume);

    // Writes `frames` interleaved stereo frames (left, right), replacing what was there.
    void Mix(float* out, int frames);
    // Moves every voice on by `frames` without output: keeps time when no device plays.
    void Advance(int frames);

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        size_t position;
        float volume;
        bool loop;
        bool muted;
    };
    Voice* Find(VoiceId voice);

    int _sampleRate;
    mutable std::mutex _lock;
    std::vector<Voice> _voices;
    VoiceId _lastId = 0;
    float _master = 0.8f;
};

}  // namespace engine
