#include <gtest/gtest.h>

#include "PresentationWorld.h"
#include "core/registry/ObservableService.h"
#include "presentation/events/ServiceEventBroker.h"
#include "presentation/sound/ModelBGM.h"
#include "presentation/sound/ModelMusic.h"

namespace presentation_testing {
namespace {

using Core::Audio::ModelBGM;

constexpr const char* kMusicPrefab = R"({"name": "Music", "components": [{"type": "ModelBGM"}]})";

TEST(MusicSwitch, ReadsOffForTwoSecondsThenTheStoredChoiceDefaultingToOn) {
    PresentationWorld w;
    w.Spawn(kMusicPrefab);
    auto& bgm = w.Get<ModelBGM>("Music");
    w.RunFor(1.9);
    EXPECT_FALSE(bgm.Enabled.Value());
    EXPECT_FALSE(w.prefs.HasKey("__sound_enabled"));
    w.RunFor(0.2);
    EXPECT_TRUE(bgm.Enabled.Value());
}

TEST(MusicSwitch, AToggleIsStoredAndTheNextRunReadsItThroughout) {
    engine::MemoryPrefStore kept;
    {
        PresentationWorld w;
        w.Spawn(kMusicPrefab);
        auto& bgm = w.Get<ModelBGM>("Music");
        w.RunFor(2.1);
        bgm.Signal(std::string("sound"));
        EXPECT_FALSE(bgm.Enabled.Value());
        EXPECT_EQ(w.prefs.GetInt("__sound_enabled", -1), 0);
        kept = w.prefs;
    }
    PresentationWorld w;
    w.prefs = kept;
    w.Spawn(kMusicPrefab);
    auto& bgm = w.Get<ModelBGM>("Music");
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

TEST(SceneServices, MusicAndTheEventBrokerRegisterWhenAlive) {
    PresentationWorld w;
    w.Spawn(
        R"({"name": "Services", "components": [{"type": "ModelMusic"}, {"type": "ServiceEventBroker"}]})");
    auto* music = KelCommon::Core::ObservableService<Core::Audio::ISoundSystem>::Instance();
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->Phonk().Value());
    auto* broker = KelCommon::Core::ObservableService<Core::Events::IEventBroker>::Instance();
    ASSERT_NE(broker, nullptr);
    std::vector<std::string> heard;
    broker->Listeners().Add([&](const std::string& s) { heard.push_back(s); });
    broker->Listeners().Add([&](const std::string& s) { heard.push_back(s + "!"); });
    broker->Emit("horn");
    EXPECT_EQ(heard, (std::vector<std::string>{"horn", "horn!"}));
}

}  // namespace
}  // namespace presentation_testing
