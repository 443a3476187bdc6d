#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// The game's sounds, made in code so the game ships no sound files:
//   "music"          a bright loop of four bars (the garage)
//   "music_city"     a livelier loop over other chords (the town)
//   "music_phonk"    a darker, faster loop (the other music choice)
//   "engine"         a low throbbing hum that loops seamlessly (played faster as the car speeds up)
//   "coin"           two quick rising blips (a coin lands)
//   "fare"           a bell over a rattle (a fare is paid)
//   "purchase"       a rising four-note chime
//   "crash"          a thump with a burst of noise (the car hits a wall)
//   "knock"          a thud with a bonk (the car knocks over a walker, a car or a prop)
//   "door"           two quick thumps (a customer gets in)
//   "dropoff"        two bright notes (a customer gets out)
//   "click"          a short tick (a button)
//   "refuse"         a falling two-tone buzz (not enough coins)
//   "level_complete" a rising arpeggio ending on a held chord
//   "ad_start", "ad_end"  a rising and a falling whoosh around an advert
//   "horn"           a two-tone car horn
// Null for any other name. The same name always gives the same samples.
std::shared_ptr<const AudioClip> SynthesizeClip(std::string_view name, int sampleRate);

}  // namespace engine
