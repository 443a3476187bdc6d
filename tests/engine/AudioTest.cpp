#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "support/LogCapture.h"

namespace {

using engine::AudioClip;
using engine::Mixer;

std::shared_ptr<const AudioClip> Ramp(size_t length) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 100;
    for (size_t i = 0; i < length; ++i) clip->samples.push_back(float(i + 1) / 10.0f);
    return clip;
}

std::vector<float> MixFrames(Mixer& mixer, int frames) {
    std::vector<float> out(size_t(frames) * 2, 99.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(AudioMixerTest, OneShotPlaysOnceOnBothChannelsThenEnds) {
    Mixer mixer(100);
    mixer.SetMasterVolume(1);
    const Mixer::VoiceId voice = mixer.Play(Ramp(3), 0.5f, false);
    const std::vector<float> out = MixFrames(mixer, 5);
    EXPECT_FLOAT_EQ(out[0], 0.05f);
    EXPECT_FLOAT_EQ(out[1], 0.05f);
    EXPECT_FLOAT_EQ(out[4], 0.15f);
    EXPECT_FLOAT_EQ(out[6], 0.0f);  // past the end: silence, not what was in the buffer
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(AudioMixerTest, LoopWrapsAndMutedVoicesKeepTheirPlace) {
    Mixer mixer(100);
    mixer.SetMasterVolume(1);
    const Mixer::VoiceId voice = mixer.Play(Ramp(3), 1.0f, true);
    mixer.SetMuted(voice, true);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 2)[0], 0.0f);
    mixer.SetMuted(voice, false);
    const std::vector<float> out = MixFrames(mixer, 3);
    EXPECT_FLOAT_EQ(out[0], 0.3f);  // third sample: two went by while muted
    EXPECT_FLOAT_EQ(out[2], 0.1f);  // and round again
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.Advance(301);  // from the third sample, 301 on: the first
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.1f);
    mixer.Stop(voice);
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST(AudioMixerTest, SumIsKeptInsideTheDeviceRange) {
    Mixer mixer(100);
    mixer.SetMasterVolume(1);
    for (int i = 0; i < 5; ++i) mixer.Play(Ramp(20), 1.0f, false);
    for (float sample : MixFrames(mixer, 20)) EXPECT_LE(std::abs(sample), 1.0f);
    EXPECT_EQ(mixer.Play(nullptr, 1, false), 0u);
}

TEST(AudioMixerTest, VolumesThatAreNotNumbersNeverReachTheDevice) {
    Mixer mixer(100);
    mixer.SetMasterVolume(0.5f);
    mixer.SetMasterVolume(std::nanf(""));  // ignored: the last good one stays
    const auto loud = mixer.Play(Ramp(20), std::nanf(""), false);
    mixer.Play(Ramp(20), 1.0f, false);
    mixer.SetVolume(loud, std::nanf(""));
    const std::vector<float> out = MixFrames(mixer, 20);
    for (float sample : out) EXPECT_FALSE(std::isnan(sample));
    EXPECT_FLOAT_EQ(out[0], 0.1f * 0.5f);
}

struct ClipCase {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

TEST(AudioSynthTest, EveryGameSoundIsMadeAudibleAndInRange) {
    const ClipCase cases[] = {{"music", 8.5, 8.6},    {"music_phonk", 7.3, 7.4}, {"coin", 0.25, 0.4},
                              {"purchase", 0.6, 0.8}, {"crash", 0.5, 0.7},       {"horn", 0.44, 0.46}};
    for (const auto& c : cases) {
        const auto clip = engine::SynthesizeClip(c.name, 48000);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_GE(clip->Seconds(), c.minSeconds) << c.name;
        EXPECT_LE(clip->Seconds(), c.maxSeconds) << c.name;
        float peak = 0;
        double energy = 0;
        for (float s : clip->samples) {
            peak = std::max(peak, std::abs(s));
            energy += double(s) * s;
        }
        EXPECT_LE(peak, 1.0f) << c.name;
        EXPECT_GT(peak, 0.5f) << c.name;
        EXPECT_GT(energy / double(clip->samples.size()), 1e-3) << c.name;
    }
    EXPECT_FALSE(engine::SynthesizeClip("trumpet", 48000));
    EXPECT_EQ(engine::SynthesizeClip("coin", 48000)->samples, engine::SynthesizeClip("coin", 48000)->samples);
}

TEST(AudioSynthTest, MusicLoopJoinsWithoutAClick) {
    const auto music = engine::SynthesizeClip("music", 48000);
    const float last = music->samples.back();
    const float first = music->samples.front();
    EXPECT_LT(std::abs(last - first), 0.1f);
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() : world(clock) {
        audio = &world.AddSystem(std::make_unique<engine::AudioSystem>(world, false));
    }

    void Frame(double seconds) {
        clock.Advance(seconds);
        world.RunFrame();
    }

    engine::ManualClock clock;
    engine::World world;
    engine::AudioSystem* audio = nullptr;
};

TEST_F(AudioSourceTest, PlayOnAwakeLoopsMutesAndStopsWhenDisabled) {
    auto& object = world.CreateObject("Music");
    object.SetActive(false);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = "music";
    source.loop = true;
    source.playOnAwake = true;
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    source.SetMute(true);
    Frame(20);  // longer than the loop
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(source.Mute());
    source.PlayOneShot("coin");  // nothing while muted
    EXPECT_EQ(audio->GetMixer().VoiceCount(), 1);
    object.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(audio->GetMixer().VoiceCount(), 0);
}

TEST_F(AudioSourceTest, EffectsEndOnTimeWithoutADevice) {
    auto& source = world.CreateObject("Car").AddComponent<engine::AudioSource>();
    source.clip = "horn";
    Frame(0.1);
    source.Play();
    Frame(0.2);
    EXPECT_TRUE(source.IsPlaying());
    Frame(0.3);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, UnknownClipWarnsOnceAndPlaysNothing) {
    testing_support::LogCapture log;
    auto& source = world.CreateObject("Car").AddComponent<engine::AudioSource>();
    source.clip = "trumpet";
    source.Play();
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Unknown sound 'trumpet'"), 1);
}

TEST(AudioDeviceTest, DummyDriverOpensADevice) {
    engine::ManualClock clock;
    engine::World world(clock);
    engine::AudioSystem audio(world, true);
    EXPECT_TRUE(audio.HasDevice());
}

TEST(AudioDeviceTest, LostDeviceWarnsOnceAndSoundsStillEndOnTime) {
    testing_support::LogCapture log;
    engine::ManualClock clock;
    engine::World world(clock);
    auto& audio = world.AddSystem(std::make_unique<engine::AudioSystem>(world, true));
    ASSERT_TRUE(audio.HasDevice());
    clock.Advance(0.1);
    world.RunFrame();
    const auto horn = audio.GetMixer().Play(audio.Clip("horn"), 1, false);
    audio.DeviceLost();
    audio.DeviceLost();
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Audio device lost: playing silently"), 1);
    clock.Advance(0.1);
    world.RunFrame();
    clock.Advance(5);
    world.RunFrame();
    EXPECT_FALSE(audio.GetMixer().IsPlaying(horn)) << "the horn ended though nothing played it";
}

TEST(AudioDeviceTest, NoDeviceMeansOneWarningAndSilence) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        testing_support::LogCapture log;
        engine::ManualClock clock;
        engine::World world(clock);
        engine::AudioSystem audio(world, true);
        EXPECT_FALSE(audio.HasDevice());
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("playing silently"));
        EXPECT_NE(audio.GetMixer().Play(audio.Clip("coin"), 1, false), 0u);
    }
    if (previous) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

}  // namespace
