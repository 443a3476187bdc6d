/*
 * Covers sound from single samples up to an opened audio device. The mixer tests feed tiny clips
 * with known values through a Mixer and compare the output frame by frame. The synthesis tests
 * check length, loudness and loop joins of the generated clips. The AudioSource tests run a World
 * whose AudioSystem has no device, so sounds run their course as the manual clock moves. The
 * device tests choose SDL drivers through the environment, which has to be set before the
 * AudioSystem is built, and read back what SDL's disk driver wrote.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "support/LogCapture.h"
#include "support/MixerOutput.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using testing_support::ScopedEnv;

using engine::AudioClip;
using engine::Mixer;

// Sample i has the value (i + 1) / 10, so an output value tells which sample was played: 0.3 is
// the third. Beyond ten samples the values exceed 1, which the range test uses to overdrive the
// mixer.
std::shared_ptr<const AudioClip> Ramp(size_t length) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 100;
    for (size_t i = 0; i < length; ++i) clip->samples.push_back(float(i + 1) / 10.0f);
    return clip;
}

// Returns interleaved stereo, so the left channel of frame f is at index 2 * f. The buffer starts
// at 99, a value no mix should give, so that a sample the mixer failed to write stands out.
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
    // Index 4 is the left channel of the third frame: 0.3 at volume 0.5 is 0.15.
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
    // The three frames above played samples three, one and two, so the loop stands at index 2. 2 +
    // 301 = 303 = 101 * 3, which lands on index 0.
    mixer.Advance(301);  // from the third sample, 301 on: the first
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.1f);
    mixer.Stop(voice);
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST(AudioMixerTest, SumIsKeptInsideTheDeviceRange) {
    Mixer mixer(100);
    mixer.SetMasterVolume(1);
    // Five ramps in step add up to 5 * 2.0 = 10 at their last sample, far beyond the limit of 1.
    for (int i = 0; i < 5; ++i) mixer.Play(Ramp(20), 1.0f, false);
    for (float sample : MixFrames(mixer, 20)) EXPECT_LE(std::abs(sample), 1.0f);
    // A null clip starts nothing and gives id 0, which stands for no voice.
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
    // The second voice accounts for the whole output, 0.1 at master volume 0.5. A voice whose
    // volume is NaN counts as silent and does not spoil the sum.
    EXPECT_FLOAT_EQ(out[0], 0.1f * 0.5f);
}

// A level clip, so that any change in the output comes from the mixer's own fades and volumes and
// not from the samples.
std::shared_ptr<const AudioClip> Constant(size_t length, float value = 1.0f) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 1000;
    clip->samples.assign(length, value);
    return clip;
}

TEST(AudioMixerTest, RateResamplesBetweenSamplesAndWrapsLoopsSmoothly) {
    Mixer mixer(100);
    mixer.SetMasterVolume(1);
    const Mixer::VoiceId fast = mixer.Play(Ramp(6), 1.0f, false);
    // At rate 2 the three frames read samples one, three and five; the next position, 6, is past
    // the end.
    mixer.SetRate(fast, 2.0f);
    std::vector<float> out = MixFrames(mixer, 4);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
    EXPECT_FLOAT_EQ(out[2], 0.3f);
    EXPECT_FLOAT_EQ(out[4], 0.5f);
    EXPECT_FLOAT_EQ(out[6], 0.0f) << "six samples at double speed last three frames";
    EXPECT_FALSE(mixer.IsPlaying(fast));

    const Mixer::VoiceId slow = mixer.Play(Ramp(2), 1.0f, true);
    // The read position goes 0, 0.5, 1, 1.5 and back to 0. At 1.5 the neighbours are the last
    // sample and the first, because a loop blends across its join.
    mixer.SetRate(slow, 0.5f);
    out = MixFrames(mixer, 5);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
    EXPECT_FLOAT_EQ(out[2], 0.15f);  // half way from the first sample to the second
    EXPECT_FLOAT_EQ(out[4], 0.2f);
    EXPECT_FLOAT_EQ(out[6], 0.15f);  // half way from the last back round to the first
    EXPECT_FLOAT_EQ(out[8], 0.1f);
    for (float bad : {0.0f, -3.0f, std::nanf("")}) mixer.SetRate(slow, bad);
    MixFrames(mixer, 50);
    EXPECT_TRUE(mixer.IsPlaying(slow)) << "a nonsense rate leaves the voice crawling, not stuck or gone";
}

TEST(AudioMixerTest, StoppingFadesOutInsteadOfCuttingOff) {
    Mixer mixer(1000);
    mixer.SetMasterVolume(1);
    const Mixer::VoiceId voice = mixer.Play(Constant(1000), 1.0f, true);
    MixFrames(mixer, 5);
    mixer.Stop(voice);
    // A stopped voice counts as gone straight away, while its last sound still fades out in the
    // frames mixed below. Code that counts voices therefore does not see the tail.
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.VoiceCount(), 0);
    const std::vector<float> out = MixFrames(mixer, 20);
    // The fade's length in frames at this mixer's 1000 frames a second. It has to stay below the
    // 20 frames mixed, since frame number fade is read at the end.
    const int fade = int(Mixer::kFadeSeconds * 1000);
    for (int frame = 1; frame < 20; ++frame) {
        EXPECT_LE(out[frame * 2], out[(frame - 1) * 2]) << frame;
        // An even fade from 1 drops by 1 / fade per frame. The factor of 1.5 leaves room for
        // rounding but would still catch a sudden cut.
        EXPECT_LE(out[(frame - 1) * 2] - out[frame * 2], 1.5f / float(fade))
            << "no step bigger than the fade's";
    }
    EXPECT_GT(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[fade * 2], 0.0f);
}

TEST(AudioMixerTest, MutingAllSilencesEveryVoiceWhileTheyKeepTime) {
    Mixer mixer(1000);
    mixer.SetMasterVolume(1);
    mixer.Play(Constant(1000), 0.5f, true);
    const Mixer::VoiceId ramp = mixer.Play(Ramp(400), 0.5f, false);
    // Index 18 is the left channel of the tenth and last frame, by which time both voices are
    // sounding.
    EXPECT_GT(MixFrames(mixer, 10)[18], 0.0f);
    mixer.SetAllMuted(true);
    EXPECT_TRUE(mixer.AllMuted());
    const std::vector<float> fading = MixFrames(mixer, 20);
    EXPECT_GT(fading[0], 0.0f) << "it fades rather than clicks off";
    // The fade length is in frames and the buffer holds two values for each, hence the doubled
    // start.
    for (size_t i = 2 * size_t(Mixer::kFadeSeconds * 1000); i < fading.size(); ++i)
        EXPECT_EQ(fading[i], 0.0f);
    for (float sample : MixFrames(mixer, 300)) ASSERT_EQ(sample, 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(ramp)) << "330 of 400 samples gone by";
    // 330 + 100 passes the ramp's 400 samples, so it must end during this call although the mix is
    // silent.
    MixFrames(mixer, 100);
    EXPECT_FALSE(mixer.IsPlaying(ramp)) << "and it ended on time while nobody heard it";
    mixer.SetAllMuted(false);
    const std::vector<float> back = MixFrames(mixer, 20);
    EXPECT_LT(back[0], 0.2f) << "it fades back in";
    // The fade-in is over by the twentieth frame. With the ramp ended, the constant loop at volume
    // 0.5 is what remains.
    EXPECT_FLOAT_EQ(back[38], 0.5f);
}

// A sound's name and the bounds its length in seconds must fall within.
struct ClipCase {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

TEST(AudioSynthTest, EveryGameSoundIsMadeAudibleAndInRange) {
    const ClipCase cases[] = {{"music", 8.5, 8.6},    {"music_city", 7.7, 7.8},     {"music_phonk", 7.3, 7.4},
                              {"engine", 0.39, 0.41}, {"coin", 0.25, 0.4},          {"fare", 0.8, 0.9},
                              {"purchase", 0.6, 0.8}, {"crash", 0.5, 0.7},          {"knock", 0.2, 0.3},
                              {"door", 0.3, 0.4},     {"dropoff", 0.45, 0.55},      {"click", 0.03, 0.05},
                              {"refuse", 0.35, 0.4},  {"level_complete", 1.6, 1.8}, {"ad_start", 0.3, 0.4},
                              {"ad_end", 0.3, 0.4},   {"horn", 0.44, 0.46}};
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
        // The mean square catches a clip that reaches a high peak for an instant but is otherwise
        // nearly silent.
        EXPECT_GT(energy / double(clip->samples.size()), 1e-3) << c.name;
    }
    // A name the synthesizer does not know gives a null clip, which callers have to check for.
    EXPECT_FALSE(engine::SynthesizeClip("trumpet", 48000));
    // Making the same sound twice must give identical samples. The comparison of clips made ahead
    // with clips made on the spot further down depends on it.
    EXPECT_EQ(engine::SynthesizeClip("coin", 48000)->samples, engine::SynthesizeClip("coin", 48000)->samples);
}

TEST(AudioSynthTest, LoopsJoinWithoutAClick) {
    for (const char* name : {"music", "music_city", "music_phonk", "engine"}) {
        const auto loop = engine::SynthesizeClip(name, 48000);
        // When a loop wraps, the last sample is followed by the first, so the step between these
        // two is what could be heard as a click.
        const float last = loop->samples.back();
        const float first = loop->samples.front();
        // The join is no bigger a step than the loop takes anywhere else, give or take.
        float largestStep = 0;
        for (size_t i = 1; i < loop->samples.size(); ++i)
            largestStep = std::max(largestStep, std::abs(loop->samples[i] - loop->samples[i - 1]));
        EXPECT_LT(std::abs(last - first), 0.1f) << name;
        EXPECT_LE(std::abs(last - first), largestStep * 1.01f) << name;
    }
}

// Runs sources in a World whose AudioSystem is told not to open a device. Time then moves just as
// far as Frame says, which lets a test pass 20 seconds without waiting.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() : world(clock) {
        // The world takes ownership of the system; the pointer kept here is valid for as long as
        // the world lives.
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
    // The fields are filled in while the object is inactive, so they are in place when activation
    // looks at playOnAwake.
    object.SetActive(false);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = "music";
    source.loop = true;
    source.playOnAwake = true;
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    source.SetMute(true);
    // The music lasts about 8.5 s, so 20 s takes it round more than twice; a muted loop must
    // survive the wrap.
    Frame(20);  // longer than the loop
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(source.Mute());
    source.PlayOneShot("coin");  // nothing while muted
    // The one voice is the muted music: the coin was not started at all, rather than started
    // silently.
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
    // The horn lasts about 0.45 s. It is still sounding after 0.2 s and has ended by 0.5 s in
    // total.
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
    // The second call checks that the warning comes once for a name and not once for each attempt.
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Unknown sound 'trumpet'"), 1);
}

TEST_F(AudioSourceTest, AnEffectStartedAgainAtOnceIsOneSound) {
    // The clock does not move during the loop, so the thirty requests fall at the same moment and
    // merge into one voice.
    for (int coin = 0; coin < 30; ++coin) audio->PlayEffect("coin");
    EXPECT_EQ(audio->GetMixer().VoiceCount(), 1);
    // The gap must be shorter than the coin sound for the count below to hold: the first coin is
    // still playing when the second starts. The crash needs no wait because the gap applies to
    // each sound separately.
    Frame(engine::AudioSystem::kEffectGap);
    audio->PlayEffect("coin");
    audio->PlayEffect("crash");
    EXPECT_EQ(audio->GetMixer().VoiceCount(), 3) << "a coin a moment later, and another sound at once";
    testing_support::LogCapture log;
    engine::PlayEffect(world, "no-such-sound");
    EXPECT_EQ(audio->GetMixer().VoiceCount(), 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Unknown sound 'no-such-sound'"), 1);
}

// Sets no driver itself, so the environment of the test run has to provide one that opens, such as
// SDL's dummy driver.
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
    // A repeated report of the loss must not warn a second time.
    audio.DeviceLost();
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Audio device lost: playing silently"), 1);
    clock.Advance(0.1);
    world.RunFrame();
    // With the device gone, world frames have to carry the mixer forward. Five seconds is far more
    // than the horn's 0.45.
    clock.Advance(5);
    world.RunFrame();
    EXPECT_FALSE(audio.GetMixer().IsPlaying(horn)) << "the horn ended though nothing played it";
}

// What a real device plays: SDL's disk driver writes the device's stream to a file, so this
// runs the whole path from an effect through the mixer and SDL's audio thread.
std::vector<float> PlayThroughTheDevice(const std::filesystem::path& file, bool muted) {
    // Both variables must be set before the AudioSystem opens its device, and they go back to
    // their former values when the function returns.
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
    {
        engine::ManualClock clock;
        engine::World world(clock);
        engine::AudioSystem audio(world, true);
        // An empty result tells the caller that the driver could not be opened.
        if (!audio.HasDevice()) return {};
        audio.SetMuted(muted, false);  // as a start with sound off: no fade to hear
        audio.PlayEffect("knock");
        // SDL's audio thread runs in real time, so moving the manual clock would not help. The
        // knock lasts at most 0.3 s and fits in this wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    // Read after the block above has ended, when the AudioSystem has been destroyed.
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    // The file has no header and is taken as plain floats; an incomplete one at the end makes the
    // read fail and is dropped.
    float sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    return samples;
}

TEST(AudioDeviceTest, TheDevicePlaysAnEffectAndNothingWhileMuted) {
    testing_support::TempDir dir;
    const std::vector<float> heard = PlayThroughTheDevice(dir / "on.raw", false);
    if (heard.empty()) GTEST_SKIP() << "this SDL has no disk audio driver";
    EXPECT_GT(testing_support::Peak(heard), 0.2f) << heard.size() << " samples written";

    const std::vector<float> muted = PlayThroughTheDevice(dir / "off.raw", true);
    // Without this check an empty file would pass as silence.
    ASSERT_FALSE(muted.empty());
    EXPECT_EQ(testing_support::Peak(muted), 0.0f);
}

// The clips made ahead on their own thread are the very samples made on the spot, whether they
// are asked for before or after the thread is done with them.
TEST(AudioClipsAheadTest, AreTheSameSamplesAsMadeOnTheSpot) {
    engine::ManualClock clock;
    engine::World world(clock);
    engine::AudioSystem audio(world, false);
    audio.MakeClipsAhead();
    audio.MakeClipsAhead();  // a second call starts nothing more
    for (const char* name : {"music", "music_city", "engine", "music_phonk", "coin"}) {
        const auto ahead = audio.Clip(name);
        // Made at the mixer's own sample rate, as the samples could not match otherwise.
        const auto here = engine::SynthesizeClip(name, audio.GetMixer().SampleRate());
        ASSERT_TRUE(ahead && here) << name;
        EXPECT_EQ(ahead->samples, here->samples) << name;
        // This compares pointers where the line before compares samples: asking again must hand
        // out the same clip object.
        EXPECT_EQ(audio.Clip(name), ahead) << name << " is kept once made";
    }
}

// A device let go at exit is paused under its lock: the mixer, gone with the system, is never
// called again, and the device takes only silence from then on. In a process of its own, since
// the device stays open until that process ends.
int SilenceAfterLettingGo(const std::filesystem::path& file) {
    // The result becomes the child's exit code: 0 for silence, 2 when no device opened, 3 when
    // nothing more was written, 4 when sound came after the release.
    engine::ManualClock clock;
    engine::World world(clock);
    auto audio = std::make_unique<engine::AudioSystem>(world, true);
    if (!audio->HasDevice()) return 2;
    // Looped music is still going when the device is let go, so a mixer that was still being
    // called would leave samples other than zero.
    audio->GetMixer().Play(audio->Clip("music"), 1, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Has to come before the reset, which destroys the mixer the device has been drawing from.
    audio->LetDeviceGoWithTheProcess();
    audio.reset();
    // The size is taken after the reset, so whatever lies beyond it was written when the mixer no
    // longer existed.
    const auto written = std::filesystem::file_size(file);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(written));
    float sample = 0, peak = 0;
    int later = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
        peak = std::max(peak, std::fabs(sample));
        ++later;
    }
    if (later == 0) return 3;  // the device goes on taking samples until the process ends
    return peak == 0.0f ? 0 : 4;
}

TEST(AudioDeviceTest, ADeviceLetGoAtExitIsSilentFromThenOn) {
    testing_support::TempDir dir;
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", (dir / "exit.raw").string());
    // In this style the child runs the test program afresh instead of carrying on from a fork,
    // which matters once audio threads may be running. The child thus sets up its own directory
    // and variables.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // _Exit skips static destructors and exit handlers, so the process ends with the device still
    // open.
    EXPECT_EXIT(std::_Exit(SilenceAfterLettingGo(dir / "exit.raw")), testing::ExitedWithCode(0), "");
}

TEST(AudioDeviceTest, NoDeviceMeansOneWarningAndSilence) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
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
        // A voice id other than 0 shows that the mixer goes on accepting sounds without a device,
        // so callers need no special case.
        EXPECT_NE(audio.GetMixer().Play(audio.Clip("coin"), 1, false), 0u);
    }
    // A variable that was not set before is removed again, since setting it to an empty string
    // would not be the same.
    if (previous) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

}  // namespace
