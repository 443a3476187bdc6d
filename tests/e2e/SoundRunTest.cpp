#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "support/LogCapture.h"
#include "support/MixerOutput.h"
#include "support/ScopedEnv.h"

namespace {

using testing_support::Peak;
using testing_support::ScopedEnv;

using e2e::Cmd;

// What the program sent to its sound device: SDL's disk driver keeps it in a file.
std::vector<float> DeviceOutput(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    return samples;
}

constexpr const char* kSoundButton = "Garage 1/Garage Interface/View/Window/Sound";

// A windowed run (on SDL's offscreen video) with a sound device whose output is kept: the
// garage's music plays, the sound button silences it and says so, the choice is in the save,
// and the next start is silent from its first frame, before the switch reads the save.
TEST(SoundRun, TheSoundButtonSilencesTheGameAndTheNextStartIsSilentFromItsFirstFrame) {
    e2e::ProgramRun run;
    {
        engine::SqlitePrefStore store(run.Prefs());
        store.SetInt("CurLevel", 1);
        store.SetInt("TutorialState", 2);
        store.SetInt("Balance", 300);
    }
    ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    ScopedEnv audio("SDL_AUDIODRIVER", "disk");
    {
        ScopedEnv file("SDL_DISKAUDIOFILE", (run.dir / "first.raw").string());
        testing_support::LogCapture log;
        ASSERT_EQ(run.Run({"--drive", "--no-ads"},
                          {Cmd("seconds", {{"s", 4}}),
                           Cmd("label", {{"path", std::string(kSoundButton) + "/Caption"}}),
                           Cmd("press", {{"path", kSoundButton}}),
                           Cmd("label", {{"path", std::string(kSoundButton) + "/Caption"}}),
                           Cmd("seconds", {{"s", 1}})}),
                  0);
        ASSERT_EQ(run.replies.size(), 5u);
        if (log.Contains("No audio device")) GTEST_SKIP() << "this SDL has no disk audio driver";
        EXPECT_EQ(run.replies[1]["text"], "SOUND ON") << run.replies[1].dump();
        EXPECT_EQ(run.replies[3]["text"], "SOUND OFF") << run.replies[3].dump();
        const std::vector<float> heard = DeviceOutput(run.dir / "first.raw");
        ASSERT_FALSE(heard.empty());
        EXPECT_GT(Peak(heard), 0.05f) << "the garage's music";
        // The last tenth of a second (48000 stereo frames a second) came well after the tap.
        ASSERT_GT(heard.size(), 9600u);
        EXPECT_EQ(Peak(heard, heard.size() - 9600), 0.0f) << "silent at the end";
    }
    EXPECT_EQ(engine::SqlitePrefStore(run.Prefs()).GetInt("__sound_enabled", -1), 0);

    ScopedEnv file("SDL_DISKAUDIOFILE", (run.dir / "second.raw").string());
    ASSERT_EQ(
        run.Run({"--drive", "--no-ads"}, {Cmd("seconds", {{"s", 4}}),
                                          Cmd("label", {{"path", std::string(kSoundButton) + "/Caption"}})}),
        0);
    EXPECT_EQ(run.replies.back()["text"], "SOUND OFF");
    const std::vector<float> second = DeviceOutput(run.dir / "second.raw");
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(Peak(second), 0.0f) << "not a sample of music, from the very start";
}

}  // namespace
