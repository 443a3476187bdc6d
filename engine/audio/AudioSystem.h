#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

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
    // With openDevice false it is silent from the start (headless runs, tests).
    AudioSystem(World& world, bool openDevice = true);
    ~AudioSystem() override;

    static AudioSystem* Of(const World& world);

    Mixer& GetMixer() { return _mixer; }
    bool HasDevice() const { return _device != 0; }

    // A clip by name, made on first use; null (and one warning per name) for an unknown one.
    std::shared_ptr<const AudioClip> Clip(std::string_view name);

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
    double _lastSeconds = -1;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> _clips;
};

}  // namespace engine
