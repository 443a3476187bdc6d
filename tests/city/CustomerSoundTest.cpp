#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PickWorld.h"
#include "engine/audio/AudioSystem.h"
#include "support/MixerOutput.h"

namespace pick_testing {
namespace {

using City::CustomerSystem::SPickSystemWaitDrop;

// The loudest sample of the next `seconds` of the mix.
float Heard(engine::AudioSystem& audio, double seconds) {
    return testing_support::Peak(testing_support::Listen(audio.GetMixer(), seconds));
}

// A ride heard through the mixer, a frame's worth of sound after every frame: the door as the
// customer gets in, two notes as they get out, and the till when the fare is handed over.
TEST(CustomerSound, BoardingDropOffAndTheFareAreHeardWhenTheyHappen) {
    PickWorld city;
    auto& audio = city.w.world.AddSystem(std::make_unique<engine::AudioSystem>(city.w.world, false));
    constexpr double kFrame = 1.0 / 60.0;
    auto frame = [&] {
        city.w.Frame(kFrame);
        return Heard(audio, kFrame);
    };

    city.VisitTarget();
    bool seated = false;
    for (int step = 0; step < 600 && !seated; ++step) {
        const float heard = frame();
        seated = city.In<SPickSystemWaitDrop>();
        if (!seated) {
            ASSERT_EQ(heard, 0.0f) << "nothing to hear while the customer walks over, frame " << step;
        }
        if (seated) {
            EXPECT_GT(heard, 0.2f) << "the door as the customer gets in";
        }
    }
    ASSERT_TRUE(seated);
    for (int step = 0; step < 30; ++step) frame();  // the door dies away
    ASSERT_EQ(frame(), 0.0f);

    city.VisitTarget();  // at the drop point
    bool out = false;
    for (int step = 0; step < 120 && !out; ++step) {
        const float heard = frame();
        out = city.CustomerShown();
        if (!out) {
            ASSERT_EQ(heard, 0.0f) << "frame " << step;
        } else {
            EXPECT_GT(heard, 0.2f) << "the drop-off as the customer gets out";
        }
    }
    ASSERT_TRUE(out);
    city.w.RunFor(ZCustomer::kReactionSeconds - 0.3);
    EXPECT_EQ(Heard(audio, kFrame), 0.0f) << "quiet while the customer reacts";
    bool paid = false;
    for (int step = 0; step < 60 && !paid; ++step) {
        const float heard = frame();
        paid = !city.car->labels.empty();
        if (paid) {
            EXPECT_GT(heard, 0.05f) << "the till as the fare is handed over";
        }
    }
    ASSERT_TRUE(paid);
}

}  // namespace
}  // namespace pick_testing
