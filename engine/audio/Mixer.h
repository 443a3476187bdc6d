#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Sums playing sounds into stereo frames. The audio thread calls Mix; the game thread starts,
// stops and mutes voices; one lock keeps them apart. A muted voice keeps playing silently, so
// unmuting the music picks it up where it would be. Nothing starts or stops with a click: a
// stopped voice fades out over a few milliseconds, and so does the whole mix when muted.
class Mixer {
public:
    using VoiceId = uint32_t;

    // How long a stopped voice, or the whole mix on muting, takes to fade to silence.
    static constexpr double kFadeSeconds = 0.01;

    explicit Mixer(int sampleRate = 48000) : _sampleRate(sampleRate) {}

    int SampleRate() const { return _sampleRate; }

    // 0 when the clip is empty or null.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, bool muted = false);
    // The voice fades out and is gone; from now on it no longer counts as playing.
    void Stop(VoiceId voice);
    void StopAll();
    void SetMuted(VoiceId voice, bool muted);
    void SetVolume(VoiceId voice, float volume);
    // Playback speed: 2 plays an octave up and twice as fast (the engine note follows the car).
    void SetRate(VoiceId voice, float rate);
    bool IsPlaying(VoiceId voice) const;
    // Voices playing, not counting those fading out after Stop.
    int VoiceCount() const;
    void SetMasterVolume(float volume);
    // Silences everything at once while sounds go on keeping time (the player's sound switch).
    // `fade` false switches without the short fade: for the setting a run starts with.
    void SetAllMuted(bool muted, bool fade = true);
    bool AllMuted() const;

    // Writes `frames` interleaved stereo frames (left, right), replacing what was there.
    void Mix(float* out, int frames);
    // Moves every voice on by `frames` without output: keeps time when no device plays.
    void Advance(int frames);

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        double position;
        float volume;
        float rate;
        bool loop;
        bool muted;
        int fadeLeft;  // frames of fade-out left after Stop; -1 while playing
    };
    Voice* Find(VoiceId voice);
    void MixVoice(Voice& voice, float* out, int frames) const;
    void AdvanceLocked(int frames);
    void RemoveFinished();

    int _sampleRate;
    mutable std::mutex _lock;
    std::vector<Voice> _voices;
    VoiceId _lastId = 0;
    float _master = 0.8f;
    bool _allMuted = false;
    float _muteGain = 1.0f;  // follows _allMuted over kFadeSeconds
};

}  // namespace engine
