#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/scene/Component.h"

namespace engine {

class ComponentFactory;

// Plays one of the game's clips from a scene object: the music loop on the music object, an
// effect on a car. Muting keeps it playing silently. Silent when the world has no AudioSystem.
class AudioSource final : public Component {
public:
    std::string clip;  // "music", "coin", ... (see AudioSynth)
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;

    void Play();
    void Stop();
    bool IsPlaying() const;
    // The clip by name, once, over whatever else plays; nothing while muted.
    void PlayOneShot(std::string_view clipName, float volumeScale = 1);

    void SetMute(bool muted);
    bool Mute() const { return mute; }
    void SetVolume(float value);

    bool mute = false;  // the starting state for prefabs; change it with SetMute

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Mixer* GetMixer() const;

    Mixer::VoiceId _voice = 0;
};

// Registers AudioSource for prefabs (fields: clip, loop, playOnAwake, volume, mute).
void RegisterAudioComponents(ComponentFactory& factory);

}  // namespace engine
