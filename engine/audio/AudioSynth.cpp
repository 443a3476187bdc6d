/*
 * Builds each named sound as samples in memory. SynthesizeClip picks a recipe by name; most
 * recipes layer tones, drums and noise through a Writer, which adds into the clip and lengthens it
 * as needed, and then Normalise scales the sum to a chosen peak. The music and the engine hum have
 * functions of their own because they must loop without a seam. All state is local to a call, and
 * the noise starts from a fixed seed, so calls on different threads do not disturb each other and
 * repeat the same result.
 */
#include "engine/audio/AudioSynth.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

float NoteFrequency(int midi) {
    // Twelve steps double the frequency around note 69 at 440 Hz, so note 81 gives 880 Hz and note
    // 57 gives 220 Hz.
    return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f);
}

// A repeatable noise source: the same clip every run.
class Noise {
public:
    float Next() {
        // Unsigned arithmetic wraps at 32 bits by definition, which the sequence relies on.
        _state = _state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly; dividing by 2^23 gives 0 up to just under 2, and
        // the shift by 1 makes that -1 up to just under 1.
        return float(_state >> 8) / float(1u << 23) - 1.0f;
    }

private:
    uint32_t _state = 0x1234567u;
};

struct Writer {
    AudioClip& clip;
    float Rate() const { return float(clip.sampleRate); }
    // Truncates to a whole sample and treats negative times as 0: 0.25 s at 48000 Hz is sample
    // 12000.
    size_t At(float seconds) const { return size_t(std::max(0.0f, seconds) * Rate()); }
    void Ensure(size_t count) {
        // Only ever grows, and new samples start at zero, so layers can be added with += in any
        // order and a shorter layer never cuts a longer one.
        if (clip.samples.size() < count) clip.samples.resize(count, 0.0f);
    }

    // A tone with a quick attack and an exponential fade: plucks, bells and blips.
    void Pluck(float start, float duration, float frequency, float gain, float decay,
               float brightness = 0.0f) {
        const size_t first = At(start);
        const size_t count = At(duration);
        Ensure(first + count);
        for (size_t i = 0; i < count; ++i) {
            const float t = float(i) / Rate();
            const float attack = std::min(1.0f, t / 0.004f);
            // Ramps down over the last 10 ms, 480 samples at 48000 Hz, so a note whose exponential
            // fade is still loud at its end does not stop with a click.
            const float release = std::min(1.0f, float(count - i) / (0.01f * Rate()));
            const float envelope = attack * release * std::exp(-t * decay);
            const float phase = kTwoPi * frequency * t;
            const float tone = std::sin(phase) + brightness * 0.5f * std::sin(2.0f * phase) +
                               brightness * 0.25f * std::sin(3.0f * phase);
            clip.samples[first + i] += gain * envelope * tone;
        }
    }

    // A bass drum: a sine falling fast in pitch.
    void Kick(float start, float gain) {
        const size_t first = At(start);
        const size_t count = At(0.25f);
        Ensure(first + count);
        float phase = 0;
        for (size_t i = 0; i < count; ++i) {
            const float t = float(i) / Rate();
            // The pitch falls from 135 Hz towards 45 Hz, so the phase is summed sample by sample;
            // multiplying the current frequency by t would give a different, wrong glide.
            phase += kTwoPi * (45.0f + 90.0f * std::exp(-t * 30.0f)) / Rate();
            clip.samples[first + i] += gain * std::exp(-t * 14.0f) * std::sin(phase);
        }
    }

    // A reedy tone of odd harmonics with soft ends: horns and buzzers.
    void Buzz(float start, float duration, float frequency, float gain) {
        const size_t first = At(start);
        const size_t count = At(duration);
        Ensure(first + count);
        for (size_t i = 0; i < count; ++i) {
            const float t = float(i) / Rate();
            // Rises over 10 ms and falls over the last 30 ms. For notes shorter than 40 ms the two
            // ramps overlap and full level is not reached.
            const float envelope = std::min(1.0f, t / 0.01f) * std::min(1.0f, (duration - t) / 0.03f);
            float sample = 0;
            // Harmonics 1, 3, 5 and 7 at strengths 1, 1/3, 1/5 and 1/7, the start of a square
            // wave's series.
            for (int h = 1; h <= 7; h += 2) sample += std::sin(kTwoPi * frequency * float(h) * t) / float(h);
            clip.samples[first + i] += gain * envelope * sample;
        }
    }

    // A sine gliding from one pitch to another, swelling and fading: whooshes.
    void Sweep(float start, float duration, float from, float to, float gain) {
        const size_t first = At(start);
        const size_t count = At(duration);
        Ensure(first + count);
        float phase = 0;
        for (size_t i = 0; i < count; ++i) {
            const float progress = float(i) / float(count);
            phase += kTwoPi * (from + (to - from) * progress) / Rate();
            // Half a sine over the whole length: zero at the start, full in the middle and back
            // near zero at the end.
            const float envelope = std::sin(std::numbers::pi_v<float> * progress);
            clip.samples[first + i] += gain * envelope * (std::sin(phase) + 0.3f * std::sin(2.0f * phase));
        }
    }

    // Noise through a one-pole filter: hats (high), crashes (low).
    void NoiseBurst(float start, float duration, float gain, float decay, float smoothing, Noise& noise) {
        const size_t first = At(start);
        const size_t count = At(duration);
        Ensure(first + count);
        float filtered = 0;
        for (size_t i = 0; i < count; ++i) {
            const float t = float(i) / Rate();
            const float white = noise.Next();
            // Each step closes part of the gap to the new noise value: with smoothing 0.85 it
            // moves 15 percent of the way, which leaves mostly low frequencies.
            filtered += (white - filtered) * (1.0f - smoothing);
            // Above 0.5 the smoothed signal is used; otherwise what the filter removed is used,
            // which is the high part. Crossing 0.5 therefore changes the character of the sound,
            // not just its amount.
            const float sample = smoothing > 0.5f ? filtered : white - filtered;
            clip.samples[first + i] += gain * std::exp(-t * decay) * sample;
        }
    }
};

// Scales the loudest sample, of either sign, to `peak`, so the gains in a recipe set only the
// balance between its layers. An empty or silent clip is left alone, which also avoids dividing by
// zero.
void Normalise(AudioClip& clip, float peak) {
    float loudest = 0;
    for (float s : clip.samples) loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0) return;
    for (float& s : clip.samples) s *= peak / loudest;
}

// Four bars over a chord each; a loop ends exactly where it starts, so it has no seam.
void Music(AudioClip& clip, float beatsPerMinute, const int (&chords)[4][3], int bassOffset, bool dark) {
    Writer w{clip};
    Noise noise;
    const float beat = 60.0f / beatsPerMinute;
    // Four bars of four beats. At 112 beats per minute a beat lasts about 0.536 s and the loop
    // about 8.57 s.
    const size_t length = w.At(beat * 16);
    w.Ensure(length);
    for (int bar = 0; bar < 4; ++bar) {
        const int* chord = chords[bar];
        for (int step = 0; step < 8; ++step) {
            // Steps are half beats: bar 2, step 3 starts at beat 8 + 1.5 = 9.5.
            const float at = beat * (float(bar * 4) + float(step) * 0.5f);
            // Arpeggio over the chord, an octave up on the second half of the bar.
            const int note = chord[step % 3] + (step >= 4 ? 12 : 0);
            w.Pluck(at, beat * 0.9f, NoteFrequency(note), dark ? 0.10f : 0.14f, dark ? 7.0f : 5.0f,
                    dark ? 0.8f : 0.3f);
            if (step % 2 == 1) w.NoiseBurst(at, 0.06f, dark ? 0.05f : 0.035f, 60.0f, 0.3f, noise);
        }
        for (int b = 0; b < 4; ++b) {
            const float at = beat * float(bar * 4 + b);
            w.Pluck(at, beat * 0.95f, NoteFrequency(chord[0] + bassOffset), 0.28f, dark ? 1.5f : 3.0f, 0.2f);
            // Dark loops get a kick on every beat, the others on the first and third beats of the
            // bar.
            if (dark || b % 2 == 0) w.Kick(at, 0.5f);
        }
    }
    // Tails that run past the end wrap round to the start.
    for (size_t i = length; i < clip.samples.size(); ++i) clip.samples[i - length] += clip.samples[i];
    // Cut only once the tails have been folded back, or they would be lost.
    clip.samples.resize(length);
    // Comes after the fold, since the added tails can raise the peak.
    Normalise(clip, 0.7f);
}

// The engine's hum: a low buzz that repeats exactly over the clip, so it loops seamlessly at
// any playback speed. The mixer's speed follows the car, and with it the pitch.
void EngineLoop(AudioClip& clip) {
    // At 48000 Hz this is 19200 samples, so the 24 cycles take 800 samples each.
    const size_t count = size_t(std::lround(0.4 * clip.sampleRate));
    constexpr int kCycles = 24;  // 60 Hz at normal speed
    clip.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        // Phase is measured as a share of the clip rather than in seconds, so the cycles stay
        // whole even when the sample count was rounded. The harmonics and the throb use whole
        // multiples of it and close at the seam too.
        const float phase = kTwoPi * float(kCycles) * float(i) / float(count);
        float sample = 0;
        // The offset of 0.7 per harmonic staggers their phases, so they do not all cross zero
        // together at the start of each cycle.
        for (int h = 1; h <= 10; ++h) sample += std::sin(float(h) * phase + 0.7f * float(h)) / float(h);
        // Firings twice a turn give the hum its throb.
        sample *= 0.75f + 0.25f * std::sin(2.0f * phase);
        clip.samples[i] = sample;
    }
    Normalise(clip, 0.6f);
}

}  // namespace

std::shared_ptr<const AudioClip> SynthesizeClip(std::string_view name, int sampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(name);
    clip->sampleRate = sampleRate;
    Writer w{*clip};
    // Passed by reference to each burst, so a second burst in a recipe continues the sequence
    // instead of repeating the first one's noise.
    Noise noise;
    if (name == "music") {
        static constexpr int chords[4][3] = {
            {60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}};  // C G Am F
        Music(*clip, 112, chords, -24, false);
    } else if (name == "music_phonk") {
        static constexpr int chords[4][3] = {
            {57, 60, 64}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};  // Am Am F G
        Music(*clip, 130, chords, -24, true);
    } else if (name == "music_city") {
        static constexpr int chords[4][3] = {
            {62, 65, 69}, {58, 62, 65}, {53, 57, 60}, {60, 64, 67}};  // Dm Bb F C
        Music(*clip, 124, chords, -24, false);
    } else if (name == "engine") {
        EngineLoop(*clip);
    } else if (name == "knock") {
        w.Kick(0.0f, 0.7f);
        w.NoiseBurst(0.0f, 0.15f, 0.4f, 25.0f, 0.7f, noise);
        w.Pluck(0.0f, 0.2f, 180.0f, 0.3f, 18.0f, 0.5f);
        Normalise(*clip, 0.85f);
    } else if (name == "door") {
        // The second thump comes 90 ms after the first, with a softer kick and equal noise.
        for (float at : {0.0f, 0.09f}) {
            w.Kick(at, at == 0.0f ? 0.6f : 0.4f);
            w.NoiseBurst(at, 0.05f, 0.5f, 60.0f, 0.6f, noise);
        }
        Normalise(*clip, 0.7f);
    } else if (name == "dropoff") {
        w.Pluck(0.0f, 0.3f, NoteFrequency(76), 0.4f, 8.0f, 0.5f);
        w.Pluck(0.1f, 0.4f, NoteFrequency(81), 0.4f, 8.0f, 0.5f);
        Normalise(*clip, 0.7f);
    } else if (name == "fare") {
        w.NoiseBurst(0.0f, 0.08f, 0.4f, 40.0f, 0.2f, noise);
        w.Pluck(0.06f, 0.8f, NoteFrequency(96), 0.5f, 5.0f, 1.0f);
        w.Pluck(0.06f, 0.8f, NoteFrequency(91), 0.3f, 5.0f, 0.5f);
        Normalise(*clip, 0.8f);
    } else if (name == "click") {
        w.Pluck(0.0f, 0.04f, 2000.0f, 0.5f, 120.0f);
        w.NoiseBurst(0.0f, 0.01f, 0.3f, 300.0f, 0.2f, noise);
        Normalise(*clip, 0.6f);
    } else if (name == "refuse") {
        w.Buzz(0.0f, 0.14f, NoteFrequency(52), 0.5f);
        w.Buzz(0.16f, 0.22f, NoteFrequency(47), 0.5f);
        Normalise(*clip, 0.6f);
    } else if (name == "level_complete") {
        const int notes[4] = {72, 76, 79, 84};
        for (int i = 0; i < 4; ++i)
            w.Pluck(0.12f * float(i), 0.4f, NoteFrequency(notes[i]), 0.35f, 6.0f, 0.5f);
        // The chord enters at 0.5 s, 0.14 s after the last arpeggio note starts at 0.36 s, so the
        // two ring together.
        for (int note : notes) w.Pluck(0.5f, 1.2f, NoteFrequency(note), 0.25f, 2.0f, 0.4f);
        Normalise(*clip, 0.8f);
    } else if (name == "ad_start") {
        w.Sweep(0.0f, 0.35f, 300.0f, 900.0f, 0.5f);
        Normalise(*clip, 0.6f);
    } else if (name == "ad_end") {
        w.Sweep(0.0f, 0.35f, 900.0f, 300.0f, 0.5f);
        Normalise(*clip, 0.6f);
    } else if (name == "coin") {
        w.Pluck(0.0f, 0.07f, NoteFrequency(83), 0.5f, 20.0f, 0.6f);
        w.Pluck(0.06f, 0.25f, NoteFrequency(88), 0.5f, 12.0f, 0.6f);
        Normalise(*clip, 0.8f);
    } else if (name == "purchase") {
        const int notes[4] = {72, 76, 79, 84};
        // Notes start 70 ms apart but last 450 ms, so all four overlap into a chord.
        for (int i = 0; i < 4; ++i)
            w.Pluck(0.07f * float(i), 0.45f, NoteFrequency(notes[i]), 0.35f, 6.0f, 0.4f);
        Normalise(*clip, 0.8f);
    } else if (name == "crash") {
        w.Kick(0.0f, 0.8f);
        w.NoiseBurst(0.0f, 0.6f, 0.7f, 7.0f, 0.85f, noise);
        w.NoiseBurst(0.01f, 0.25f, 0.3f, 18.0f, 0.2f, noise);
        Normalise(*clip, 0.9f);
    } else if (name == "horn") {
        // The two pitches stand about four semitones apart and sound together for the full 0.45 s.
        w.Buzz(0.0f, 0.45f, 392.0f, 0.5f);
        w.Buzz(0.0f, 0.45f, 494.0f, 0.5f);
        Normalise(*clip, 0.7f);
    } else {
        // AudioSystem::Clip turns this null into its warning, so a new sound needs a branch above
        // to be heard.
        return nullptr;
    }
    return clip;
}

}  // namespace engine
