#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Mixer::VoiceId Mixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, bool muted) {
    if (!clip || clip->samples.empty()) return 0;
    std::lock_guard guard(_lock);
    const VoiceId id = ++_lastId;
    _voices.push_back({id, std::move(clip), 0, std::max(0.0f, volume), loop, muted});
    return id;
}

Mixer::Voice* Mixer::Find(VoiceId voice) {
    for (Voice& v : _voices) {
        if (v.id == voice) return &v;
    }
    return nullptr;
}

void Mixer::Stop(VoiceId voice) {
    std::lock_guard guard(_lock);
    std::erase_if(_voices, [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::StopAll() {
    std::lock_guard guard(_lock);
    _voices.clear();
}

void Mixer::SetMuted(VoiceId voice, bool muted) {
    std::lock_guard guard(_lock);
    if (Voice* v = Find(voice)) v->muted = muted;
}

void Mixer::SetVolume(VoiceId voice, float volume) {
    std::lock_guard guard(_lock);
    if (Voice* v = Find(voice)) v->volume = std::max(0.0f, volume);
}

bool Mixer::IsPlaying(VoiceId voice) const {
    std::lock_guard guard(_lock);
    return std::any_of(_voices.begin(), _voices.end(), [voice](const Voice& v) { return v.id == voice; });
}

int Mixer::VoiceCount() const {
    std::lock_guard guard(_lock);
    return int(_voices.size());
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard guard(_lock);
    // NaN would pass the clamp and turn every sample into NaN at the device.
    if (std::isnan(volume)) return;
    _master = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    std::lock_guard guard(_lock);
    for (Voice& voice : _voices) {
        const std::vector<float>& samples = voice.clip->samples;
        const float gain = voice.muted ? 0.0f : voice.volume * _master;
        for (int frame = 0; frame < frames; ++frame) {
            if (voice.position >= samples.size()) {
                if (!voice.loop) break;
                voice.position = 0;
            }
            const float sample = samples[voice.position++] * gain;
            out[frame * 2] += sample;
            out[frame * 2 + 1] += sample;
        }
    }
    std::erase_if(_voices, [](const Voice& v) { return !v.loop && v.position >= v.clip->samples.size(); });
    // Many loud sounds at once clip hard; keep the sum inside the range the device takes.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::Advance(int frames) {
    std::lock_guard guard(_lock);
    for (Voice& voice : _voices) {
        const size_t length = voice.clip->samples.size();
        voice.position += size_t(frames);
        if (voice.loop) voice.position %= length;
    }
    std::erase_if(_voices, [](const Voice& v) { return !v.loop && v.position >= v.clip->samples.size(); });
}

}  // namespace engine
