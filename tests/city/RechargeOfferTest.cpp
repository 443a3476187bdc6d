/*
 * Drives the recharge offer by its button keys and checks coins, fuel, damage and the answers sent
 * to whoever opened it. A key either pays from the balance, starts a rewarded advert or dismisses;
 * paying and a fully watched advert both refill the garage model and then send Accept. Services
 * are found through a global registry, so tests take one away by registering a replacement and
 * releasing it. An offer must be shown before a key means anything, and the advert simulator must
 * be created before a test watches a video. The last tests repeat the main paths through the real
 * window with pointer taps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "city/ads/ServiceAdSystem.h"
#include "city/recharge/ModelRechargeOffer.h"
#include "core/interfaces/IBalance.h"
#include "core/interfaces/IGarage.h"
#include "core/interfaces/IRechargeOffer.h"
#include "core/interfaces/IToast.h"
#include "core/registry/ObservableService.h"
#include "economy/balance/ModelBalance.h"
#include "economy/data/LevelEntry.h"
#include "economy/data/VehicleData.h"
#include "economy/garage/ModelGarage.h"
#include "engine/ads/AdSimulator.h"
#include "engine/base/Trackable.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "presentation/PresentationWorld.h"
#include "support/LogCapture.h"
#include "support/StandInToast.h"
#include "tests/city/CityUiWorld.h"

namespace city_tests {
namespace {

using City::RechargeOffer::IRechargeOffer;
using City::RechargeOffer::ModelRechargeOffer;
using City::RechargeOffer::RechargeOfferArgs;
using City::RechargeOffer::RechargeOfferCallback;
using engine::AdSetting;
using KelCommon::Core::ObservableService;
using presentation_testing::PresentationWorld;

// The first and last code points come from the Kangxi Radicals block, not the ordinary ideographs,
// so retyping this text with similar-looking characters would make the comparison fail.
constexpr const char* kNotEnoughCoins = "\u2FA6\u5E01\u4E0D\u2F9C";

// Who opened the offer (the city's offer state, in the game): keeps the answers.
class OfferAnswers final : public KelCommon::Core::ISignalHandler<RechargeOfferCallback>,
                           public engine::Trackable {
public:
    // Answers are appended, not overwritten, so a test also notices one that was sent twice.
    void Signal(const RechargeOfferCallback& answer) override { answers.push_back(answer); }
    std::vector<RechargeOfferCallback> answers;
};

using RecordingToast = test_support::StandInToast;

// The offer over the real balance, garage model and advert service on the simulated network;
// the car is out of fuel and badly damaged when the offer opens.
class RechargeOfferTest : public ::testing::Test {
protected:
    RechargeOfferTest() {
        RegisterCityViews(w.world.Factory());
        ObservableService<Core::Game::IGame>::Register(&game);
        ObservableService<Toast::IToast>::Register(&toast);
    }

    // Tests that use `sdk` must call this first, since the pointer is null until then. The world
    // owns both the simulator and the service.
    void MakeAds(AdSetting setting, bool noAds = false) {
        sdk = &w.world.AddSystem(std::make_unique<engine::AdSimulator>(w.world, setting));
        sdk->showOverlay = false;
        ads = &w.world.CreateObject("Adverts").AddComponent<AdSystem::ServiceAdSystem>();
        ads->noAds = noAds;
    }

    // Each call resets coins, fuel and damage, then shows the offer again on the same model, so
    // one test can run several rounds. An offer already set by SpawnWindow is reused too.
    ModelRechargeOffer& Open(int32_t coins, int32_t cost = 10, const std::string& message = "燃料耗尽") {
        if (!offer) offer = &w.world.CreateObject("Offer").AddComponent<ModelRechargeOffer>();
        balance->Observable().SetValue(coins);
        garage->Gas().SetValue(0.0f);
        garage->Gear().SetValue(1.5f);
        offer->Show(context, RechargeOfferArgs{cost, message});
        return *offer;
    }
    void Press(const std::string& button) { offer->Signal(button); }
    // Refilled and Untouched are not opposites: with gas at 40 and gear still at 1.5 both are
    // false, so a partial refill fails either check. Exact comparison works because these values
    // are all representable as floats.
    bool Refilled() const { return garage->Gas().Value() == 40.0f && garage->Gear().Value() == 8.0f; }
    bool Untouched() const { return garage->Gas().Value() == 0.0f && garage->Gear().Value() == 1.5f; }
    int32_t Coins() const { return balance->Observable().Value(); }
    void WatchToTheEnd() {
        // Ticking 0.1 s past the video's length makes it count as watched; closing it sooner is
        // the skipped case.
        sdk->Tick(sdk->videoSeconds + 0.1f);
        sdk->CloseVideo();
    }

    PresentationWorld w;
    testing_support::LogCapture log;
    RecordingGame game;
    RecordingToast toast;
    OfferAnswers context;
    // Must stay above `balance` and `garage`, which are initialised from it in declaration order.
    DrivingEconomy economy{"recharge_test_cab"};
    KelCommon::Utils::Balance::ModelBalance* const balance = economy.balance.get();
    Core::Garage::ModelGarage* const garage = economy.garage.get();
    engine::AdSimulator* sdk = nullptr;
    AdSystem::ServiceAdSystem* ads = nullptr;
    ModelRechargeOffer* offer = nullptr;
};

// Comparing with a whole one-element list checks both the kind of answer and that it came exactly
// once.
const std::vector<RechargeOfferCallback> kAccepted{RechargeOfferCallback::Accept};
const std::vector<RechargeOfferCallback> kDismissed{RechargeOfferCallback::Dismiss};

TEST_F(RechargeOfferTest, ItRegistersAndShowsTheReasonAndThePrice) {
    ModelRechargeOffer& model = Open(0, 25, "汽车损坏");
    EXPECT_EQ(ObservableService<IRechargeOffer>::Instance(), &model);
    EXPECT_TRUE(model.Visible.Value());
    EXPECT_EQ(model.LabelMessage.Value(), "汽车损坏");
    EXPECT_EQ(model.LabelCost.Value(), "25");
    model.Hide();
    EXPECT_FALSE(model.Visible.Value());
    // Hide clears only the visibility; the arguments outlive it.
    EXPECT_EQ(model.Args().cost, 25) << "the last offer's arguments are kept after it closes";
    EXPECT_EQ(model.Args().message, "汽车损坏");
    EXPECT_TRUE(model.Properties().Find<std::string>("LabelCost") == model.LabelCost);
}

TEST_F(RechargeOfferTest, PayingWithCoinsRefillsTheCarAndThenAccepts) {
    const struct {
        int32_t coins;
        int32_t cost;
        bool paid;
        int32_t left;
    } cases[] = {
        {25, 10, true, 15}, {10, 10, true, 0}, {9, 10, false, 9}, {0, 10, false, 0}, {5, 0, true, 5}};
    for (const auto& c : cases) {
        // The recorders live as long as the fixture, so answers and toasts from the previous case
        // must be dropped first.
        context.answers.clear();
        toast.messages.clear();
        Open(c.coins, c.cost);
        Press("accept");
        EXPECT_EQ(Coins(), c.left) << c.coins << " coins, price " << c.cost;
        if (c.paid) {
            EXPECT_TRUE(Refilled()) << c.coins;
            EXPECT_EQ(context.answers, kAccepted) << c.coins;
            EXPECT_TRUE(toast.messages.empty()) << c.coins;
        } else {
            EXPECT_TRUE(Untouched()) << c.coins;
            EXPECT_TRUE(context.answers.empty()) << c.coins;
            EXPECT_EQ(toast.messages, std::vector<std::string>{kNotEnoughCoins}) << c.coins;
            EXPECT_EQ(toast.durations.back(), -1.0f) << "the toast's own default duration";
            EXPECT_TRUE(offer->Visible.Value()) << "the offer stays open";
        }
    }
}

TEST_F(RechargeOfferTest, TheRefillComesBeforeTheAnswer) {
    Open(50);
    struct Checker final : KelCommon::Core::ISignalHandler<RechargeOfferCallback>, engine::Trackable {
        const Core::Garage::ModelGarage* garage = nullptr;
        // The starting -1 cannot be mistaken for a garage reading, so it would reveal that Signal
        // was never called.
        float gasSeen = -1.0f, gearSeen = -1.0f;
        void Signal(const RechargeOfferCallback&) override {
            gasSeen = garage->Gas().Value();
            gearSeen = garage->Gear().Value();
        }
    } checker;
    checker.garage = garage;
    // Showing again replaces the fixture's context with the checker, which reads the garage at the
    // very moment the answer arrives.
    offer->Show(checker, RechargeOfferArgs{10, "燃料耗尽"});
    Press("accept");
    EXPECT_EQ(checker.gasSeen, 40.0f);
    EXPECT_EQ(checker.gearSeen, 8.0f);
}

TEST_F(RechargeOfferTest, WithoutAToastServiceTooFewCoinsOnlyLeaveTheOfferOpen) {
    Open(3);
    RecordingToast gone;
    // Registering a second toast displaces the fixture's one, and releasing it then leaves the
    // registry with no toast at all.
    ObservableService<Toast::IToast>::Register(&gone);
    ObservableService<Toast::IToast>::Release(&gone);
    Press("accept");
    EXPECT_TRUE(offer->Visible.Value());
    EXPECT_TRUE(Untouched());
    EXPECT_TRUE(context.answers.empty());
    EXPECT_EQ(log.Count("Insufficient funds"), 1);
}

TEST_F(RechargeOfferTest, WithoutABalanceAcceptOnlyWarnsAndTheOfferStaysOpen) {
    Open(50);
    KelCommon::Utils::Balance::ModelBalance gone;
    ObservableService<KelCommon::Utils::Balance::IBalance>::Register(&gone);
    // The fixture's balance still exists and holds 50 coins, but the offer can no longer reach it
    // through the registry.
    ObservableService<KelCommon::Utils::Balance::IBalance>::Release(&gone);
    Press("accept");
    EXPECT_EQ(log.Count("No ObservableService<KelCommon.Utils.Balance.IBalance>"), 1);
    EXPECT_TRUE(toast.messages.empty()) << "it is not a lack of coins";
    EXPECT_TRUE(Untouched());
    EXPECT_TRUE(context.answers.empty());
    EXPECT_TRUE(offer->Visible.Value());
}

TEST_F(RechargeOfferTest, DismissEndsTheDriveWithoutPayingOrRefilling) {
    MakeAds(AdSetting::Ready);
    Open(100);
    Press("dismiss");
    EXPECT_EQ(context.answers, kDismissed);
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(Untouched());
    // An advert was ready, so a count of 0 shows that dismissing does not start one.
    EXPECT_EQ(sdk->ShowCount(engine::AdKind::Rewarded), 0);
}

TEST_F(RechargeOfferTest, EveryButtonIsLoggedAndUnknownOnesDoNothing) {
    Open(100);
    Press("refuel");
    Press("");
    EXPECT_EQ(log.Count("refuel"), 1);
    EXPECT_TRUE(context.answers.empty());
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(Untouched());
    Press("dismiss");
    EXPECT_EQ(log.Count("dismiss"), 1);
}

TEST_F(RechargeOfferTest, AnAdvertWatchedToTheEndRefillsAndAcceptsWithoutCoins) {
    MakeAds(AdSetting::Ready);
    // With no coins, the later Accept can only come from the advert.
    Open(0);
    Press("rewarded");
    EXPECT_TRUE(sdk->VideoShowing());
    EXPECT_TRUE(Untouched()) << "nothing before the video has been watched";
    EXPECT_TRUE(context.answers.empty());
    WatchToTheEnd();
    EXPECT_TRUE(Refilled());
    EXPECT_EQ(context.answers, kAccepted);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(RechargeOfferTest, AnAdvertClosedEarlyFailedOrNotReadyLeavesTheOfferAsItWas) {
    for (AdSetting setting : {AdSetting::Ready, AdSetting::Fail, AdSetting::None}) {
        // Every setting gets its own world and advert service, so the shared balance, garage and
        // answers are reset by hand instead of through Open.
        PresentationWorld other;
        auto& network = other.world.AddSystem(std::make_unique<engine::AdSimulator>(other.world, setting));
        network.showOverlay = false;
        other.world.CreateObject("Adverts").AddComponent<AdSystem::ServiceAdSystem>();
        auto& model = other.world.CreateObject("Offer").AddComponent<ModelRechargeOffer>();
        context.answers.clear();
        balance->Observable().SetValue(30);
        garage->Gas().SetValue(0.0f);
        garage->Gear().SetValue(1.5f);
        model.Show(context, RechargeOfferArgs{10, "燃料耗尽"});
        model.Signal(std::string("rewarded"));
        network.Tick(0.5f);
        network.CloseVideo();  // skipped (Ready), never played (Fail), never shown (None)
        // Gives a late result from the network a chance to arrive before the checks.
        network.Tick(1.0f);
        EXPECT_TRUE(Untouched()) << engine::AdKindName(engine::AdKind::Rewarded) << " " << int(setting);
        EXPECT_TRUE(context.answers.empty()) << int(setting);
        EXPECT_TRUE(model.Visible.Value()) << int(setting);
        // The player can still pay.
        model.Signal(std::string("accept"));
        EXPECT_EQ(context.answers, kAccepted) << int(setting);
        // 30 less one price of 10: the failed advert cost nothing and did not block paying.
        EXPECT_EQ(balance->Observable().Value(), 20) << int(setting);
    }
}

TEST_F(RechargeOfferTest, WithNoAdsTheRewardedButtonRefillsAndAcceptsAtOnce) {
    MakeAds(AdSetting::Ready, true);
    Open(0);
    Press("rewarded");
    EXPECT_TRUE(Refilled());
    EXPECT_EQ(context.answers, kAccepted);
    // The refill came without a video, although the network had one ready.
    EXPECT_EQ(sdk->ShowCount(engine::AdKind::Rewarded), 0);
}

TEST_F(RechargeOfferTest, WithoutAnAdvertServiceTheRewardedButtonOnlyWarns) {
    Open(0);
    Press("rewarded");
    EXPECT_EQ(log.Count("No ObservableService<AdSystem.IAdSystem>"), 1);
    EXPECT_TRUE(Untouched());
    EXPECT_TRUE(context.answers.empty());
}

// The buttons stay under the finger while the window fades out: a second tap must not pay again.
TEST_F(RechargeOfferTest, AButtonPressedOnceTheOfferIsClosedDoesNothing) {
    MakeAds(AdSetting::Ready);
    Open(25);
    Press("accept");
    offer->Hide();  // what the offer state does when it hears the answer
    Press("accept");
    Press("rewarded");
    Press("dismiss");
    // 25 less a single price of 10; a second payment would have left 5.
    EXPECT_EQ(Coins(), 15);
    EXPECT_EQ(context.answers, kAccepted);
    EXPECT_EQ(sdk->ShowCount(engine::AdKind::Rewarded), 0);
}

TEST_F(RechargeOfferTest, ARewardThatArrivesAfterTheOfferWasPaidRefillsNothingMore) {
    MakeAds(AdSetting::Ready);
    Open(25);
    Press("rewarded");
    Press("accept");
    offer->Hide();
    // 12 is neither the empty nor the refilled level, so a late refill to 40 would show.
    garage->Gas().SetValue(12.0f);  // driving again
    WatchToTheEnd();
    EXPECT_EQ(garage->Gas().Value(), 12.0f);
    EXPECT_EQ(context.answers, kAccepted);
}

TEST_F(RechargeOfferTest, ARewardForAnEarlierOfferIsNotPaidIntoTheNextOne) {
    MakeAds(AdSetting::Ready);
    Open(25);
    Press("rewarded");
    Press("dismiss");
    offer->Hide();
    OfferAnswers next;
    garage->Gas().SetValue(0.0f);
    // The first offer's video is still playing when this one opens, so its reward must be tied to
    // the offer that asked for it, not to whichever is showing.
    offer->Show(next, RechargeOfferArgs{10, "燃料耗尽"});
    WatchToTheEnd();
    EXPECT_EQ(garage->Gas().Value(), 0.0f);
    EXPECT_TRUE(next.answers.empty());
}

TEST_F(RechargeOfferTest, AnAnswerForAContextThatIsGoneIsDropped) {
    MakeAds(AdSetting::Ready);
    // Open would pass the fixture's context, but this test needs one that it can destroy.
    if (!offer) offer = &w.world.CreateObject("Offer").AddComponent<ModelRechargeOffer>();
    {
        // The offer does not own its handler; leaving this block destroys it while the offer is
        // still open.
        auto gone = std::make_unique<OfferAnswers>();
        offer->Show(*gone, RechargeOfferArgs{10, "燃料耗尽"});
    }
    balance->Observable().SetValue(25);
    Press("accept");
    EXPECT_EQ(Coins(), 15);
    EXPECT_TRUE(Refilled()) << "paid, so the car is refilled all the same";
}

TEST_F(RechargeOfferTest, AnOfferDestroyedWhileTheAdvertPlaysIsNotCalledBack) {
    MakeAds(AdSetting::Ready);
    Open(0);
    Press("rewarded");
    // `offer` must not be used after this, so the checks below read only the garage and the
    // answers, which belong to the fixture.
    w.Object("Offer").Destroy();
    w.Frame();
    WatchToTheEnd();
    EXPECT_TRUE(Untouched());
    EXPECT_TRUE(context.answers.empty());
}

// The offer window from the data folder on the 720 × 1560 test screen (a unit a pixel): its
// buttons send the model their keys.
class RechargeWindowTest : public RechargeOfferTest {
protected:
    void SpawnWindow() {
        testing_support::LogCapture errors;
        ASSERT_NE(w.world.Instantiate("ui_recharge"), nullptr);
        for (const auto& line : errors.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
        // The template brings its own model, which becomes `offer`, so the inherited helpers act
        // on the window's model.
        offer = &w.Get<ModelRechargeOffer>("RechargeOffer");
        w.Frame();
    }
    void Tap(const std::string& button) {
        const std::string path = "RechargeOffer/View/Window/Panel/" + button;
        const engine::UiRect rect = w.Get<engine::RectTransform>(path).CanvasRect();
        const glm::vec2 centre = rect.Center();
        w.Pointer(engine::PointerPhase::Down, centre);
        // A frame runs between press and release, so the interface handles them as two separate
        // events at the same point.
        w.Frame();
        w.Pointer(engine::PointerPhase::Up, centre);
        w.Frame();
    }
    std::string Caption(const std::string& path) {
        return w.Get<engine::Label>("RechargeOffer/View/Window/Panel/" + path).Text();
    }
};

TEST_F(RechargeWindowTest, TheWindowShowsTheReasonAndThePriceOnThePayButton) {
    MakeAds(AdSetting::Ready);
    SpawnWindow();
    offer->Show(context, RechargeOfferArgs{35, "汽车损坏"});
    // No frame runs after Show, so the labels must follow the model at once.
    EXPECT_EQ(Caption("Title"), "汽车损坏");
    EXPECT_EQ(Caption("Pay/Caption"), "PAY <sprite name=cash> 35");
}

TEST_F(RechargeWindowTest, TappingPayWatchAndEndSendsTheirKeys) {
    MakeAds(AdSetting::Ready);
    SpawnWindow();
    balance->Observable().SetValue(40);
    garage->Gas().SetValue(0.0f);
    offer->Show(context, RechargeOfferArgs{10, "燃料耗尽"});
    w.RunFor(0.4);
    Tap("Pay");
    EXPECT_EQ(Coins(), 30);
    EXPECT_EQ(context.answers, kAccepted);
    // Accept does not close the offer by itself; nothing has called Hide, so the other buttons
    // still work and the advert adds a second Accept.
    Tap("Watch");
    EXPECT_TRUE(sdk->VideoShowing());
    WatchToTheEnd();
    EXPECT_EQ(context.answers.size(), 2u);
    Tap("End");
    EXPECT_EQ(context.answers.back(), RechargeOfferCallback::Dismiss);
}

}  // namespace
}  // namespace city_tests
