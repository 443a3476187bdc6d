/*
 * Checks the sound switch from input to mixer output, and the registration of the scene's sound
 * and event services. ModelBGM reads off at first, takes the stored choice under "__sound_enabled"
 * after two seconds, and only from then on stores toggles; hence the many waits of 2.1 seconds. A
 * toggle can come from a signal, the button or a key, and it changes the preference as well as the
 * sound. Where silence matters, the tests measure the mixed samples instead of trusting the flag.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PresentationWorld.h"
#include "core/registry/ObservableService.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "presentation/events/ServiceEventBroker.h"
#include "presentation/sound/ModelBGM.h"
#include "presentation/sound/ModelMusic.h"
#include "presentation/sound/ZSoundToggle.h"
#include "support/LogCapture.h"
#include "support/MixerOutput.h"

namespace presentation_testing {
namespace {

using Core::Audio::ModelBGM;
using Core::Audio::ZSoundToggle;

constexpr const char* kMusicPrefab = R"({"name": "Music", "components": [{"type": "ModelBGM"}]})";

TEST(MusicSwitch, ReadsOffForTwoSecondsThenTheStoredChoiceDefaultingToOn) {
    PresentationWorld w;
    w.Spawn(kMusicPrefab);
    auto& bgm = w.Get<ModelBGM>("Music");
    // 1.9 and then 2.1 seconds bracket the two second delay from both sides.
    w.RunFor(1.9);
    EXPECT_FALSE(bgm.Enabled.Value());
    // Waiting must not write a default; the key stays absent until a choice is stored.
    EXPECT_FALSE(w.prefs.HasKey("__sound_enabled"));
    w.RunFor(0.2);
    EXPECT_TRUE(bgm.Enabled.Value());
}

TEST(MusicSwitch, AToggleIsStoredAndTheNextRunReadsItThroughout) {
    // Outlives the inner block and carries the preferences from one world to the next, imitating a
    // restart.
    engine::MemoryPrefStore kept;
    {
        PresentationWorld w;
        w.Spawn(kMusicPrefab);
        auto& bgm = w.Get<ModelBGM>("Music");
        w.RunFor(2.1);
        bgm.Signal(std::string("sound"));
        EXPECT_FALSE(bgm.Enabled.Value());
        // The fallback of -1 separates a stored 0 from a missing key.
        EXPECT_EQ(w.prefs.GetInt("__sound_enabled", -1), 0);
        kept = w.prefs;
    }
    PresentationWorld w;
    // Has to precede Spawn so the new switch never sees empty preferences.
    w.prefs = kept;
    w.Spawn(kMusicPrefab);
    auto& bgm = w.Get<ModelBGM>("Music");
    // Collects every change over the three seconds, since a brief switch to on would be missed by
    // looking only at the end.
    bool everOn = false;
    bgm.Enabled.Listeners().Add([&](const bool& v) { everOn = everOn || v; });
    w.RunFor(3.0);
    EXPECT_FALSE(everOn);
    EXPECT_FALSE(bgm.Enabled.Value());
}

TEST(MusicSwitch, AnEarlyToggleIsReplacedByTheStoredValue) {
    PresentationWorld w;
    w.prefs.SetInt("__sound_enabled", 0);
    w.Spawn(kMusicPrefab);
    auto& bgm = w.Get<ModelBGM>("Music");
    w.Frame();
    // Only one frame has passed, so the switch shows on but the stored 0 is untouched; at two
    // seconds that 0 is read and overrides the early toggle.
    bgm.Signal(std::string("sound"));
    EXPECT_TRUE(bgm.Enabled.Value());
    EXPECT_EQ(w.prefs.GetInt("__sound_enabled", -1), 0) << "not stored before it is connected";
    w.RunFor(2.1);
    EXPECT_FALSE(bgm.Enabled.Value());
}

TEST(MusicSwitch, SurvivesASceneChange) {
    PresentationWorld w;
    w.Spawn(kMusicPrefab);
    w.Frame();
    w.world.UnloadScene();
    w.Frame();
    EXPECT_NE(w.world.Find("Music"), nullptr);
}

// The loudest sample of the next `frames` of the mix.
float Loudness(engine::AudioSystem& audio, int frames = 960) {
    // Listening moves the mix forward, so calling this without using the result skips that many
    // frames, as the tests do to get past a fade.
    return testing_support::Peak(
        testing_support::Listen(audio.GetMixer(), double(frames) / audio.GetMixer().SampleRate()));
}

// The sound button as the interfaces carry it: a full-screen canvas (720 × 1560 render pixels,
// centre (360, 780)) with the button in the middle.
constexpr const char* kToggleCanvas = R"({"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Sound", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
                                     {"type": "ZSoundToggle"}],
     "children": [{"name": "Caption", "components": [{"type": "RectTransform"}, {"type": "Label"}]}]}]})";
constexpr glm::vec2 kCentre{360.0f, 780.0f};

struct SoundToggleFixture : ::testing::Test {
    SoundToggleFixture() {
        // The world owns the audio system; `audio` only points to it and is valid as long as `w`.
        audio = &w.world.AddSystem(std::make_unique<engine::AudioSystem>(w.world, false));
    }

    void Tap() {
        w.Pointer(engine::PointerPhase::Down, kCentre);
        // A frame between press and release lets the button handle them as two steps.
        w.Frame();
        w.Pointer(engine::PointerPhase::Up, kCentre);
        w.Frame();
    }
    std::string Caption() { return w.Get<engine::Label>("UI/Sound/Caption").text; }

    PresentationWorld w;
    engine::AudioSystem* audio = nullptr;
};

TEST_F(SoundToggleFixture, ATapSilencesMusicAndEffectsAtOnceShowsItAndIsStored) {
    w.Spawn(kMusicPrefab);
    w.Spawn(kToggleCanvas, "ui");
    // Music has to be playing already, or the silence measured after the tap would prove nothing.
    audio->GetMixer().Play(audio->Clip("music"), 1.0f, true);
    w.RunFor(2.1);
    auto& toggle = w.Get<ZSoundToggle>("UI/Sound");
    EXPECT_TRUE(toggle.ShowsOn());
    EXPECT_EQ(Caption(), "SOUND ON");
    EXPECT_GT(Loudness(*audio), 0.05f);

    Tap();
    EXPECT_EQ(w.prefs.GetInt("__sound_enabled", -1), 0);
    EXPECT_EQ(Caption(), "SOUND OFF");
    EXPECT_EQ(w.Get<engine::Graphic>("UI/Sound").Tint(), ZSoundToggle::kOffTint);
    Loudness(*audio);  // the fade
    // Started after muting, so it checks that new sounds are silenced and not just those already
    // playing.
    audio->PlayEffect("crash");
    EXPECT_EQ(Loudness(*audio, 4800), 0.0f) << "neither the music nor a new effect is heard";

    Tap();
    EXPECT_EQ(w.prefs.GetInt("__sound_enabled", -1), 1);
    EXPECT_EQ(Caption(), "SOUND ON");
    EXPECT_EQ(w.Get<engine::Graphic>("UI/Sound").Tint(), engine::Color::White());
    // Skips the fade back in before the level is measured.
    Loudness(*audio);
    EXPECT_GT(Loudness(*audio), 0.05f);
}

TEST_F(SoundToggleFixture, TheMKeyTogglesTooAndAStoredOffIsSilentFromTheFirstFrame) {
    w.prefs.SetInt("__sound_enabled", 0);
    w.Spawn(kMusicPrefab);
    audio->GetMixer().Play(audio->Clip("music"), 1.0f, true);
    // Measured before any frame has run, while Enabled would read false in either case, so the
    // silence must come from the stored 0.
    EXPECT_EQ(Loudness(*audio), 0.0f) << "before the switch reads its key, the stored choice holds";
    w.RunFor(2.1);
    EXPECT_EQ(Loudness(*audio), 0.0f);
    // Enabled is false after the stored 0 has been read, so one key press turns it on and stores
    // 1.
    w.input->InjectKey(ModelBGM::kToggleKey, true);
    w.Frame();
    w.input->InjectKey(ModelBGM::kToggleKey, false);
    w.Frame();
    EXPECT_TRUE(w.Get<ModelBGM>("Music").Enabled.Value());
    EXPECT_EQ(w.prefs.GetInt("__sound_enabled", -1), 1);
    Loudness(*audio);
    EXPECT_GT(Loudness(*audio), 0.05f);
}

TEST_F(SoundToggleFixture, WithoutASwitchTheButtonSaysSoOnceAndDoesNothing) {
    testing_support::LogCapture log;
    w.Spawn(kToggleCanvas, "ui");
    w.Frame();
    Tap();
    Tap();
    // Two taps give a single warning, so the report is not repeated on each tap.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("no ModelBGM"));
    EXPECT_EQ(Caption(), "SOUND OFF");
    // The caption says off because there is no switch to read, yet the audio itself must be left
    // unmuted.
    EXPECT_FALSE(audio->Muted());
}

TEST(SceneServices, MusicAndTheEventBrokerRegisterWhenAlive) {
    PresentationWorld w;
    w.Spawn(
        R"({"name": "Services", "components": [{"type": "ModelMusic"}, {"type": "ServiceEventBroker"}]})");
    // Looked up without running a frame, so both services must have registered during Spawn.
    auto* music = KelCommon::Core::ObservableService<Core::Audio::ISoundSystem>::Instance();
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->Phonk().Value());
    auto* broker = KelCommon::Core::ObservableService<Core::Events::IEventBroker>::Instance();
    ASSERT_NE(broker, nullptr);
    std::vector<std::string> heard;
    broker->Listeners().Add([&](const std::string& s) { heard.push_back(s); });
    broker->Listeners().Add([&](const std::string& s) { heard.push_back(s + "!"); });
    broker->Emit("horn");
    // Each listener is called once per event, in the order they were added.
    EXPECT_EQ(heard, (std::vector<std::string>{"horn", "horn!"}));
}

}  // namespace
}  // namespace presentation_testing
