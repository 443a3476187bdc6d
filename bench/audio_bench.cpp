// The sound's cost: one game frame's worth of audio (1/60 s at 48 kHz) mixed as the device's
// thread does it, with the town's usual load (its music, the engine note at a driving pitch and a
// few effects at once), the same muted, and the game thread's side of starting an effect.
// A frame at 60 Hz lasts 16.7 ms: the mix of one is measured against that.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"

namespace {

constexpr int kRate = 48000;
constexpr int kFrameOfSound = kRate / 60;

void Load(engine::Mixer& mixer, int effects) {
    mixer.Play(engine::SynthesizeClip("music_city", kRate), 0.45f, true);
    const auto engineVoice = mixer.Play(engine::SynthesizeClip("engine", kRate), 0.3f, true);
    mixer.SetRate(engineVoice, 1.37f);
    // Effects that loop here, so the load stays the same however long the benchmark runs.
    const char* names[] = {"knock", "coin", "fare", "crash"};
    for (int i = 0; i < effects; ++i) mixer.Play(engine::SynthesizeClip(names[i % 4], kRate), 1.0f, true);
}

void BM_Mixer_OneFrameOfSound(benchmark::State& state) {
    engine::Mixer mixer(kRate);
    Load(mixer, int(state.range(0)));
    std::vector<float> out(size_t(kFrameOfSound) * 2);
    for (auto _ : state) {
        mixer.Mix(out.data(), kFrameOfSound);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = double(mixer.VoiceCount());
}
BENCHMARK(BM_Mixer_OneFrameOfSound)->Arg(0)->Arg(4)->Arg(12);

void BM_Mixer_OneFrameMuted(benchmark::State& state) {
    engine::Mixer mixer(kRate);
    Load(mixer, 4);
    mixer.SetAllMuted(true, false);
    std::vector<float> out(size_t(kFrameOfSound) * 2);
    for (auto _ : state) {
        mixer.Mix(out.data(), kFrameOfSound);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Mixer_OneFrameMuted);

// The game thread's side: an effect asked for (its clip made once and kept) and the engine note
// moved on, as happens every frame in town.
void BM_Audio_GameThreadPerFrame(benchmark::State& state) {
    engine::ManualClock clock;
    engine::World world(clock);
    engine::AudioSystem audio(world, false);
    const auto voice = audio.GetMixer().Play(audio.Clip("engine"), 0.3f, true);
    audio.Clip("coin");
    float rate = 1.0f;
    for (auto _ : state) {
        clock.Advance(1.0 / 60.0);
        audio.PlayEffect("coin");
        rate = rate > 2.0f ? 1.0f : rate + 0.01f;
        audio.GetMixer().SetRate(voice, rate);
        audio.GetMixer().SetVolume(voice, 0.3f);
        audio.PollInput();
    }
}
BENCHMARK(BM_Audio_GameThreadPerFrame);

}  // namespace
