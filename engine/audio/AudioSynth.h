#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// The game's sounds, made in code so the game ships no sound files:
//   "music"        a bright loop of four bars (the garage and the city)
//   "music_phonk"  a darker, faster loop (the other music choice)
//   "coin"         two quick rising blips
//   "purchase"     a rising four-note chime
//   "crash"        a thump with a burst of noise
//   "horn"         a two-tone car horn
// Null for any other name. The same name always gives the same samples.
std::shared_ptr<const AudioClip> SynthesizeClip(std::string_view name, int sampleRate);

}  // namespace engine
