#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/ClipWarmer.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/Systems.h"

namespace engine {

class World;

// The world's sound: SDL's audio device fed by our mixer, and the game's clips by name (see
// AudioSynth). When no device opens (no sound card, SDL_AUDIODRIVER=dummy aside) it logs one
// warning and goes on silently, sounds still starting and ending on time.
// Plug it into a world with AddSystem; audio sources find it through AudioSystem::Of(world).
class AudioSystem final : public WorldSystem, public InputSource {
public:
    // With openDevice false it is silent until OpenDevice (headless runs, tests, and a browser,
    // which lets a page make sound only after the player's first touch).
    AudioSystem(World& world, bool openDevice = true);
    ~AudioSystem() override;

    static AudioSystem* Of(const World& world);

    Mixer& GetMixer() { return _mixer; }
    bool HasDevice() const { return _device != 0; }

    // The one place the sound device is opened. False, with one warning, when none opens; the
    // game then plays silently, sounds still starting and ending on time.
    bool OpenDevice();

    // Starts the effect `name` once. The same effect started again within `minGap` seconds of
    // real time is left out: thirty coins landing together make one clink, not a roar.
    void PlayEffect(std::string_view name, float volume = 1, double minGap = kEffectGap);
    static constexpr double kEffectGap = 0.05;

    // The player's sound switch: music and effects fall silent together and come back together.
    void SetMuted(bool muted, bool fade = true) { _mixer.SetAllMuted(muted, fade); }
    bool Muted() const { return _mixer.AllMuted(); }

    // Starts making the long clips (the music, the engine) on a thread of their own, ahead of the
    // scenes that play them.
    void MakeClipsAhead() { _warmer.Start(_mixer.SampleRate()); }
    // A clip by name, made on first use; null (and one warning per name) for an unknown one.
    std::shared_ptr<const AudioClip> Clip(std::string_view name);

    // For a program on its way out: silences the device and stops calling the mixer, and leaves
    // the device to close with the process. Closing it waits for SDL's sound thread to wake, two or
    // three buffers' time that would add itself to every exit.
    void LetDeviceGoWithTheProcess();

    // Without a device, moves sounds on by the real time since the last frame. A device that
    // went away (unplugged headphones, a sound server stopped) is let go as below.
    void PollInput() override;
    // Lets the device go with one warning and carries on silently, sounds still ending on time;
    // without this, sounds would stop moving and effects would pile up unfinished.
    void DeviceLost();

private:
    World& _world;
    Mixer _mixer;
    unsigned _device = 0;
    bool _subsystem = false;
    bool _leaveDeviceOpen = false;
    double _lastSeconds = -1;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> _clips;
    ClipWarmer _warmer;
    std::map<std::string, double, std::less<>> _lastEffect;
};

// The effect `name` on the world's sound; nothing when the world has none.
void PlayEffect(const World& world, std::string_view name, float volume = 1);
// The same on the current world, for models that belong to no scene object.
void PlayEffect(std::string_view name, float volume = 1);

}  // namespace engine
