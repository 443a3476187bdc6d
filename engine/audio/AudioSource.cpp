/*
 * Ties a scene object to the world's mixer through one remembered voice, which Play starts and the
 * stop, mute and volume calls then steer. The AudioSystem is looked up on each call, so without
 * one these calls make no sound but still record the settings for a later Play.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/prefab/ComponentFactory.h"
#include "engine/scene/World.h"

namespace engine {

Mixer* AudioSource::GetMixer() const {
    AudioSystem* audio = AudioSystem::Of(GetWorld());
    return audio ? &audio->GetMixer() : nullptr;
}

void AudioSource::Play() {
    AudioSystem* audio = AudioSystem::Of(GetWorld());
    if (!audio) return;
    // A source keeps one main voice; without this stop, the old one would play on with its id
    // lost.
    if (_voice) audio->GetMixer().Stop(_voice);
    _voice = audio->GetMixer().Play(audio->Clip(clip), volume, loop, mute);
}

void AudioSource::Stop() {
    if (Mixer* mixer = GetMixer(); mixer && _voice) mixer->Stop(_voice);
    _voice = 0;
}

bool AudioSource::IsPlaying() const {
    Mixer* mixer = GetMixer();
    return mixer && _voice && mixer->IsPlaying(_voice);
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
    AudioSystem* audio = AudioSystem::Of(GetWorld());
    if (!audio || mute) return;
    // The voice id is dropped, so Stop, SetMute and SetVolume do not reach a one-shot already
    // playing.
    audio->GetMixer().Play(audio->Clip(clipName), volume * volumeScale, false);
}

void AudioSource::SetMute(bool muted) {
    mute = muted;
    if (Mixer* mixer = GetMixer(); mixer && _voice) mixer->SetMuted(_voice, muted);
}

void AudioSource::SetVolume(float value) {
    volume = value;
    if (Mixer* mixer = GetMixer(); mixer && _voice) mixer->SetVolume(_voice, value);
}

void AudioSource::OnEnabled() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisabled() {
    Stop();
}

void RegisterAudioComponents(ComponentFactory& factory) {
    factory.Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("volume", &AudioSource::volume)
        .Field("mute", &AudioSource::mute);
}

}  // namespace engine
