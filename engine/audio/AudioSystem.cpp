/*
 * Connects the mixer to SDL's sound device and keeps the synthesized clips by name. With a device
 * open, SDL's thread pulls samples through FillFromMixer; without one, PollInput advances the
 * mixer by real time instead, so just one of the two drives it. Effects go through a repeat check,
 * then Clip, then the mixer. The device holds a raw pointer to the mixer, so it must be closed or
 * paused before this object goes.
 */
#include "engine/audio/AudioSystem.h"

#include <cmath>

#include <SDL.h>

#include "engine/audio/AudioSynth.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

void FillFromMixer(void* mixer, Uint8* stream, int bytes) {
    // A frame is two floats, 8 bytes, so a buffer of 8192 bytes asks for 1024 frames.
    static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float) * 2));
}

}  // namespace

AudioSystem::AudioSystem(World& world, bool openDevice) : _world(world) {
    if (openDevice) OpenDevice();
}

bool AudioSystem::OpenDevice() {
    if (_device) return true;
    // _subsystem remembers a successful start, so trying again after a failed open does not start
    // SDL audio twice and the destructor's single quit balances it.
    if (!_subsystem && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio device (") + SDL_GetError() + "): playing silently");
        return false;
    }
    _subsystem = true;
    SDL_AudioSpec wanted{};
    wanted.freq = _mixer.SampleRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = FillFromMixer;
    wanted.userdata = &_mixer;
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts to whatever the device wants behind the scenes.
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (_device == 0) {
        Log::Warning(std::string("No audio device (") + SDL_GetError() + "): playing silently");
        return false;
    }
    // Forgets the silent clock, so if the device is lost later the mixer does not jump over the
    // time the device was playing.
    _lastSeconds = -1;
    // SDL opens devices paused; the callback runs only after this.
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

AudioSystem::~AudioSystem() {
    if (_leaveDeviceOpen) return;
    // Closed in the destructor's body, while _mixer still exists; members are destroyed
    // afterwards.
    if (_device) SDL_CloseAudioDevice(_device);
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::LetDeviceGoWithTheProcess() {
    if (!_device) return;
    // Once paused under the device's lock, SDL's thread fills silence and never calls the mixer
    // again, so it cannot reach the mixer after this system is gone.
    SDL_LockAudioDevice(_device);
    SDL_PauseAudioDevice(_device, 1);
    SDL_UnlockAudioDevice(_device);
    _leaveDeviceOpen = true;
}

AudioSystem* AudioSystem::Of(const World& world) {
    return world.GetSystem<AudioSystem>();
}

std::shared_ptr<const AudioClip> AudioSystem::Clip(std::string_view name) {
    auto found = _clips.find(name);
    if (found != _clips.end()) return found->second;
    auto warmed = _warmer.Take(name);
    // An empty optional means the clip was not made ahead, so it is made here and the caller waits
    // for it.
    auto clip = warmed ? *warmed : SynthesizeClip(name, _mixer.SampleRate());
    if (!clip) Log::Warning("Unknown sound '" + std::string(name) + "'");
    // Null results are stored too, which is what limits an unknown name to one warning.
    _clips.emplace(std::string(name), clip);
    return clip;
}

void AudioSystem::PlayEffect(std::string_view name, float volume, double minGap) {
    const double now = _world.GetTime().RealTimeSinceStartup();
    auto last = _lastEffect.find(name);
    // A skipped effect does not renew the time: with a gap of 0.05, requests at 0.00, 0.03 and
    // 0.06 s play the first and third. A clock that has gone backwards never blocks an effect.
    if (last != _lastEffect.end() && now >= last->second && now - last->second < minGap) return;
    if (last == _lastEffect.end()) {
        _lastEffect.emplace(std::string(name), now);
    } else {
        last->second = now;
    }
    _mixer.Play(Clip(name), volume, false);
}

void PlayEffect(const World& world, std::string_view name, float volume) {
    if (AudioSystem* audio = AudioSystem::Of(world)) audio->PlayEffect(name, volume);
}

void PlayEffect(std::string_view name, float volume) {
    if (const World* world = World::Current()) PlayEffect(*world, name, volume);
}

void AudioSystem::DeviceLost() {
    if (!_device) return;
    Log::Warning("Audio device lost: playing silently");
    SDL_CloseAudioDevice(_device);
    _device = 0;
    _lastSeconds = -1;
}

void AudioSystem::PollInput() {
    if (_device && SDL_GetAudioDeviceStatus(_device) == SDL_AUDIO_STOPPED) DeviceLost();
    if (_device) return;
    const double now = _world.GetTime().RealTimeSinceStartup();
    // The first silent frame only records the time, as there is no earlier frame to measure from.
    // After that, 0.01 s at 48000 Hz advances the mixer by 480 frames.
    if (_lastSeconds >= 0 && now > _lastSeconds) {
        _mixer.Advance(int(std::lround((now - _lastSeconds) * _mixer.SampleRate())));
    }
    _lastSeconds = now;
}

}  // namespace engine
