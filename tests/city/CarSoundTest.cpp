/*
 * Drives the taxi in a simulated world and measures its sound as samples rather than by ear. The
 * tests alternate between moving the world on with RunFor and pulling the next stretch of audio
 * with Listen, then judge loudness by Peak and pitch by SignChanges. The order of the listens
 * matters, because each one takes up the stream where the last one stopped: a fade has to be
 * drained before silence can be asserted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "city/CarWorld.h"
#include "city/car/ZEngineSound.h"
#include "city/traffic/ModelNpc.h"
#include "city/traffic/RegisterTraffic.h"
#include "engine/audio/AudioSystem.h"
#include "presentation/utils/Helpers.h"
#include "support/MixerOutput.h"

namespace city_tests {
namespace {

using City::Traffic::ModelNpc;
using testing_support::Peak;

// The next `seconds` of what the speakers get.
std::vector<float> Listen(engine::AudioSystem& audio, double seconds) {
    return testing_support::Listen(audio.GetMixer(), seconds);
}

// How often the left channel changes sign: a rough measure of pitch.
int SignChanges(const std::vector<float>& samples) {
    // Samples are interleaved left and right, so a step of 2 stays on the left channel. Zero
    // counts as positive, so silence gives no changes, and fewer than three samples give 0.
    int changes = 0;
    for (size_t i = 2; i < samples.size(); i += 2) changes += (samples[i] >= 0) != (samples[i - 2] >= 0);
    return changes;
}

// The shipped taxi, heard through the mixer (no device: the tests render it themselves).
class CarSoundTest : public CarWorld {
protected:
    CarSoundTest() {
        City::RegisterTrafficComponents(world.Factory());
        KelCommon::Utils::Helpers::Rnd().Seed(3);
        audio = &world.AddSystem(std::make_unique<engine::AudioSystem>(world, false));
        Floor();
    }

    // Not owned: the world holds the system, and this pointer is for reading its mixer.
    engine::AudioSystem* audio = nullptr;
};

TEST_F(CarSoundTest, TheEngineNoteRisesAndSwellsWithSpeedAndSettlesBackAtAStandstill) {
    SpawnCar();
    RunFor(1.0);
    const std::vector<float> idle = Listen(*audio, 0.2);
    ASSERT_GT(Peak(idle), 0.01f) << "the engine idles audibly";

    Stick({0.0f, 1.0f});
    RunFor(3.0);
    ASSERT_GT(ForwardSpeed(), 8.0f);
    const std::vector<float> driving = Listen(*audio, 0.2);
    // Integer arithmetic: 41 changes at idle ask for more than 61 while driving.
    EXPECT_GT(SignChanges(driving), SignChanges(idle) * 3 / 2) << "higher at speed";
    EXPECT_GT(Peak(driving), Peak(idle) * 1.5f) << "louder with the throttle open";

    Release();
    RunFor(6.0);
    ASSERT_LT(std::abs(ForwardSpeed()), 0.5f);
    const std::vector<float> stopped = Listen(*audio, 0.2);
    // The tolerance is a fifth of the idle count, rounded down: 23 changes allow a difference of
    // 4.
    EXPECT_NEAR(SignChanges(stopped), SignChanges(idle), SignChanges(idle) / 5);

    carObject->SetActive(false);
    Steps(1);
    Listen(*audio, 0.02);  // the fade
    EXPECT_EQ(Peak(Listen(*audio, 0.1)), 0.0f) << "no hum from a car that is gone";
}

TEST_F(CarSoundTest, KnockingOverAWalkerIsHeardAtTheMomentOfTheHit) {
    SpawnCar();
    carObject->FindComponent<City::Car::ZEngineSound>()->SetEnabled(false);  // only the knock, please
    Listen(*audio, 0.05);                                                    // the hum's fade
    engine::SceneObject& walker = *world.Instantiate("pedestrian");
    ModelNpc& npc = *walker.FindComponent<ModelNpc>();
    // A short walk across the car's path, 16 ahead of where it spawns, so the taxi has room to
    // gather speed.
    npc.path = {{-0.2f, 0.0f, 16.0f}, {0.2f, 0.0f, 16.0f}};

    bool down = false;
    for (int step = 0; step < 250 && !down; ++step) {
        Stick({0.0f, 1.0f});
        RunFor(0.02);
        down = npc.Ragdoll.Value();
        // A frame's worth of sound at a time, as a device would take it.
        const float heard = Peak(Listen(*audio, 0.02));
        if (!down) {
            ASSERT_EQ(heard, 0.0f) << "silent before the hit, step " << step;
        }
        if (down) {
            EXPECT_GT(heard, 0.2f) << "the knock";
        }
    }
    ASSERT_TRUE(down) << "the taxi reached the walker";
}

TEST_F(CarSoundTest, AWallHitCrashesAndTheSoundSwitchSilencesIt) {
    SpawnCar();
    carObject->FindComponent<City::Car::ZEngineSound>()->SetEnabled(false);
    Block("Wall", {0, 1, 8}, {20, 2, 1}, "Environment");
    Listen(*audio, 0.05);  // the hum's fade
    audio->SetMuted(true, false);
    // The fixture sets the rating with Update(50), so a fall below 50 marks the hit. The loudest
    // peak of all the steps is kept, so one audible step is enough to fail.
    bool hit = false;
    float heardMuted = 0;
    for (int step = 0; step < 200 && !hit; ++step) {
        Stick({0.0f, 1.0f});
        RunFor(0.02);
        hit = rating.Rating().Value() < 50;
        heardMuted = std::max(heardMuted, Peak(Listen(*audio, 0.02)));
    }
    ASSERT_TRUE(hit) << "the taxi reached the wall";
    EXPECT_EQ(heardMuted, 0.0f);
    // Muting must not drop the sound: with the engine disabled, the one voice left is the crash.
    EXPECT_EQ(audio->GetMixer().VoiceCount(), 1) << "the crash plays on, unheard";
}

}  // namespace
}  // namespace city_tests
