/*
 * Keeps a list of voices, each a moving read position in a shared clip, and sums them into
 * interleaved stereo. The public methods here take the lock and change a voice's fields or the
 * mute state; Mix and Advance later act on those fields, move the positions on and drop finished
 * voices. Find, MixVoice, AdvanceLocked and RemoveFinished do not lock, so their caller must
 * already hold it, and a pointer from Find is good only until the list changes.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// At 48000 frames a second, 0.01 s gives 480 frames. The floor of 1 matters because Mix divides by
// this number.
int FadeFrames(int sampleRate) {
    return std::max(1, int(std::lround(Mixer::kFadeSeconds * sampleRate)));
}

// A looping voice ends only when its fade reaches 0. The -1 of a playing voice never matches that
// test.
bool Finished(const std::vector<float>& samples, double position, bool loop, int fadeLeft) {
    return fadeLeft == 0 || (!loop && position >= double(samples.size()));
}

}  // namespace

Mixer::VoiceId Mixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, bool muted) {
    if (!clip || clip->samples.empty()) return 0;
    std::lock_guard guard(_lock);
    const VoiceId id = ++_lastId;
    // The first id is 1, as 0 is the answer for a clip that cannot play. With 0.0f as its first
    // argument, std::max also turns a NaN volume into 0.
    _voices.push_back({id, std::move(clip), 0.0, std::max(0.0f, volume), 1.0f, loop, muted, -1});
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
    // The fadeLeft test keeps a second Stop from starting the fade again at full level.
    if (Voice* v = Find(voice); v && v->fadeLeft < 0) v->fadeLeft = FadeFrames(_sampleRate);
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

void Mixer::SetRate(VoiceId voice, float rate) {
    std::lock_guard guard(_lock);
    // Not a number, or a stop: the voice would never move again.
    if (!(rate > 0.01f)) rate = 0.01f;
    if (Voice* v = Find(voice)) v->rate = std::min(rate, 8.0f);
}

bool Mixer::IsPlaying(VoiceId voice) const {
    std::lock_guard guard(_lock);
    return std::any_of(_voices.begin(), _voices.end(),
                       [voice](const Voice& v) { return v.id == voice && v.fadeLeft < 0; });
}

int Mixer::VoiceCount() const {
    std::lock_guard guard(_lock);
    return int(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.fadeLeft < 0; }));
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard guard(_lock);
    // NaN would pass the clamp and turn every sample into NaN at the device.
    if (std::isnan(volume)) return;
    _master = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::SetAllMuted(bool muted, bool fade) {
    std::lock_guard guard(_lock);
    _allMuted = muted;
    // With a fade the gain stays where it is, and Mix walks it to the new target.
    if (!fade) _muteGain = muted ? 0.0f : 1.0f;
}

bool Mixer::AllMuted() const {
    std::lock_guard guard(_lock);
    return _allMuted;
}

void Mixer::MixVoice(Voice& voice, float* out, int frames) const {
    const std::vector<float>& samples = voice.clip->samples;
    const double length = double(samples.size());
    // A muted voice gets gain 0 but still runs through the loop below, which is what keeps its
    // position moving.
    const float gain = voice.muted ? 0.0f : voice.volume * _master;
    const int fadeFrames = FadeFrames(_sampleRate);
    for (int frame = 0; frame < frames; ++frame) {
        if (voice.position >= length) {
            if (!voice.loop) break;
            // fmod keeps the overshoot: in a clip of 100 samples, position 101.5 becomes 1.5. This
            // must come before the index is taken, or the read would pass the end.
            voice.position = std::fmod(voice.position, length);
        }
        if (voice.fadeLeft == 0) break;
        const size_t index = size_t(voice.position);
        // Linear interpolation: position 2.25 between samples 0.4 and 0.8 gives 0.5.
        const float fraction = float(voice.position - double(index));
        // The sample after the last of a loop is its first: the join is as smooth as the clip.
        const size_t next = index + 1 < samples.size() ? index + 1 : (voice.loop ? 0 : index);
        float sample = (samples[index] + (samples[next] - samples[index]) * fraction) * gain;
        // With a 480-frame fade the factors run from 480/480 down to 1/480; the next frame finds 0
        // and leaves the loop.
        if (voice.fadeLeft > 0) sample *= float(voice.fadeLeft--) / float(fadeFrames);
        out[frame * 2] += sample;
        out[frame * 2 + 1] += sample;
        voice.position += voice.rate;
    }
}

void Mixer::Mix(float* out, int frames) {
    // Clearing first lets MixVoice add to the buffer, and leaves silence behind on the early
    // return.
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    std::lock_guard guard(_lock);
    const float muteTarget = _allMuted ? 0.0f : 1.0f;
    // Exact comparison works because the ramp below lands on its target through min and max.
    if (_muteGain == 0.0f && muteTarget == 0.0f) {
        // Muted through and through: no need to sum what nobody hears.
        AdvanceLocked(frames);
        return;
    }
    for (Voice& voice : _voices) MixVoice(voice, out, frames);
    RemoveFinished();
    const float step = 1.0f / float(FadeFrames(_sampleRate));
    for (int frame = 0; frame < frames; ++frame) {
        if (_muteGain != muteTarget)
            _muteGain = muteTarget > _muteGain ? std::min(muteTarget, _muteGain + step)
                                               : std::max(muteTarget, _muteGain - step);
        // Many loud sounds at once clip hard; keep the sum inside the range the device takes.
        for (int channel = 0; channel < 2; ++channel) {
            float& sample = out[frame * 2 + channel];
            sample = std::clamp(sample * _muteGain, -1.0f, 1.0f);
        }
    }
}

void Mixer::Advance(int frames) {
    std::lock_guard guard(_lock);
    AdvanceLocked(frames);
    // Nothing is heard here, so the mute gain jumps to its target.
    _muteGain = _allMuted ? 0.0f : 1.0f;
}

void Mixer::AdvanceLocked(int frames) {
    for (Voice& voice : _voices) {
        const double length = double(voice.clip->samples.size());
        voice.position += double(frames) * voice.rate;
        if (voice.loop) voice.position = std::fmod(voice.position, length);
        // Stopping at 0 matters: a negative count would read as a voice still playing.
        if (voice.fadeLeft > 0) voice.fadeLeft = std::max(0, voice.fadeLeft - frames);
    }
    RemoveFinished();
}

void Mixer::RemoveFinished() {
    std::erase_if(_voices,
                  [](const Voice& v) { return Finished(v.clip->samples, v.position, v.loop, v.fadeLeft); });
}

}  // namespace engine
