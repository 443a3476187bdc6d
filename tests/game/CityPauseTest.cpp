/*
 * Checks that pausing a city drive stops game time and the ride clock, and that each way out
 * starts them again. Two records carry the proof: the world's time scale, and the words the pick
 * system was sent, which must pair each "pause" with a later "unpause". The last test holds the
 * other dialogs over the drive to the same pairing.
 */
#include <string>
#include <vector>

#include "game/states/SGameCityPause.h"
#include "game/states/SGameCityRechargeOffer.h"
#include "game/states/SGameGarageDialog.h"
#include "game/states/SGameGarageLoad.h"
#include "tests/game/FlowFixture.h"

namespace game_tests {
namespace {

using namespace Core::Game;
using City::RechargeOffer::RechargeOfferCallback;
using Words = std::vector<std::string>;

class CityPauseTest : public FlowTest {
protected:
    // Read from the world on each call, so a check sees the scale left by the signal just sent.
    float TimeScale() { return game.world.GetTime().TimeScale(); }
    // Dereferences the lookup without a check, as Panel does, so the object must exist in the
    // running game.
    TestPickSystem& Picks() { return *game.Find<TestPickSystem>(); }
    TestPauseUI& Panel() { return *game.Find<TestPauseUI>(); }
};

TEST_F(CityPauseTest, ThePauseButtonStopsGameTimeAndTheRideClockUntilResumed) {
    StartDriving(1);
    game.Send(std::string("pause"));
    ASSERT_TRUE(game.In<SGameCityPause>());
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(Panel().visible);
    EXPECT_FALSE(game.Find<TestCityUI>()->visible);
    // Compares the whole list, so a second "pause" for the same stop would fail too.
    EXPECT_EQ(Picks().words, (Words{"pause"}));

    // Real time still runs (the panel's fade), and nothing leaves the pause by itself.
    game.Run(2.0);
    EXPECT_TRUE(game.In<SGameCityPause>());

    game.Send(std::string("resume"));
    EXPECT_TRUE(game.In<SGameCityPlay>());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(Panel().visible);
    EXPECT_TRUE(game.Find<TestCityUI>()->visible);
    EXPECT_EQ(Picks().words, (Words{"pause", "unpause"}));
}

TEST_F(CityPauseTest, ThePauseKeyAgainResumesAndTheStickDoesNothingWhilePaused) {
    StartDriving(1);
    auto* player = game.Find<TestCityPlayer>();
    game.Send(std::string("pause"));
    // Counted after the pause has begun, so stick input recorded earlier in the drive does not
    // matter.
    const std::size_t sticks = player->sticks.size();
    game.Send(KelCommon::Controls::JoystickSignal{KelCommon::Controls::JoystickType::Move,
                                                  {{0.0f, 1.0f}, KelCommon::Controls::JoystickEvent::Move}});
    EXPECT_EQ(player->sticks.size(), sticks);
    game.Send(std::string("sound"));  // the panel's sound switch keeps the pause
    EXPECT_TRUE(game.In<SGameCityPause>());
    // The same word both opens and closes the pause; the state that receives it decides which.
    game.Send(std::string("pause"));
    EXPECT_TRUE(game.In<SGameCityPlay>());
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(CityPauseTest, BackToTheGarageTakesTheGarageZonesWayWithTimeRunningAgain) {
    StartDriving(1);
    game.Send(std::string("pause"));
    game.Send(std::string("garage"));
    ASSERT_TRUE(game.In<SGameGarageDialog>());
    // Leaving the pause must restore the time scale even though the drive does not resume.
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(Panel().visible);
    EXPECT_TRUE(game.Find<Core::UI::ModelPopup>()->Visible.Value());
    // The popup holds the ride clock in turn.
    EXPECT_EQ(Picks().words, (Words{"pause", "unpause", "pause"}));
    game.Find<Core::UI::ModelPopup>()->Signal(std::string("accept"));
    EXPECT_TRUE(game.In<SGameGarageLoad>());
}

TEST_F(CityPauseTest, EveryDialogOverTheDriveHoldsTheRideClockWhileOpen) {
    StartDriving(1);
    const struct {
        const char* name;
        // Plain function pointers: the lambdas capture nothing, so the running game is passed in
        // as an argument.
        void (*open)(GameRun&);
        void (*answer)(GameRun&);
    } dialogs[] = {
        {"garage popup", [](GameRun& g) { g.Send(City::SignalTriggerZone{"garage"}); },
         [](GameRun& g) { g.Send(Core::UI::PopupResponse::Decline); }},
        {"recharge offer", [](GameRun& g) { g.Send(std::string("gas_empty")); },
         [](GameRun& g) { g.Find<TestRechargeOffer>()->Answer(RechargeOfferCallback::Accept); }},
        {"pause panel", [](GameRun& g) { g.Send(std::string("pause")); },
         [](GameRun& g) { g.Send(std::string("resume")); }},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        // Drops the words of the previous dialog, so each case must produce exactly one "pause"
        // and one "unpause" of its own.
        Picks().words.clear();
        dialog.open(game);
        EXPECT_EQ(Picks().words, (Words{"pause"}));
        dialog.answer(game);
        // The next dialog opens from this same drive, so each answer has to lead back to play; the
        // state's name is printed if it does not.
        EXPECT_TRUE(game.In<SGameCityPlay>()) << game.StateName();
        EXPECT_EQ(Picks().words, (Words{"pause", "unpause"}));
    }
}

}  // namespace
}  // namespace game_tests
