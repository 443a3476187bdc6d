/*
 * Exercises the advert simulator in two ways: its state alone, with time moved by explicit Tick
 * calls, and its overlay, with whole frames moving the clock and taps landing on interface
 * objects. A result handler collects the codes, where 1 means a video watched to the end and 0 one
 * closed early or failed. A typical case shows an advert, lets time pass, closes it, and then
 * checks both the collected codes and what is still showing.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ads/AdRequestButton.h"
#include "engine/ads/AdSimulator.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::AdKind;
using engine::AdSetting;
using engine::AdSimulator;
using Codes = std::vector<std::string>;

// The network's state alone, its clock turned by hand.
class AdsSimulatorTest : public ::testing::Test {
protected:
    // Replaces the simulator of an earlier call, so a reference returned before no longer holds.
    // The codes are not cleared here; a test that calls this repeatedly has to do that itself.
    AdSimulator& Make(AdSetting setting) {
        ads = std::make_unique<AdSimulator>(ui.world, setting);
        ads->showOverlay = false;
        ads->SetResultHandler([this](const std::string& code) { codes.push_back(code); });
        return *ads;
    }

    // Declared before ads, which is built on its world, so that the simulator is destroyed first.
    testing_support::UiWorld ui;
    std::unique_ptr<AdSimulator> ads;
    Codes codes;
};

TEST_F(AdsSimulatorTest, RewardedVideoWatchedToTheEndAndClosedGivesOne) {
    AdSimulator& sdk = Make(AdSetting::Ready);
    ASSERT_TRUE(sdk.IsRewardedReady());
    sdk.ShowRewarded();
    ASSERT_TRUE(sdk.VideoShowing());
    // The countdown lasts 5 seconds: 4.9 leaves 0.1, and the next 0.2 carries it past the end.
    sdk.Tick(4.9f);
    EXPECT_FALSE(sdk.VideoEarned());
    EXPECT_NEAR(sdk.VideoSecondsLeft(), 0.1f, 1e-4f);
    sdk.Tick(0.2f);
    EXPECT_TRUE(sdk.VideoEarned());
    EXPECT_TRUE(codes.empty()) << "the result comes when the player closes it";
    sdk.CloseVideo();
    EXPECT_EQ(codes, (Codes{"1"}));
    EXPECT_FALSE(sdk.VideoShowing());
    // Neither a second close nor more time may deliver the code again, which would pay the reward
    // twice.
    sdk.CloseVideo();
    sdk.Tick(10);
    EXPECT_EQ(codes.size(), 1u) << "once per video";
}

TEST_F(AdsSimulatorTest, CountdownLengthsOutOfReasonStillEndInAnHourAtMost) {
    const float lengths[] = {std::nanf(""), -5, std::numeric_limits<float>::infinity(), 1e30f};
    for (float length : lengths) {
        SCOPED_TRACE(length);
        codes.clear();
        AdSimulator& sdk = Make(AdSetting::Ready);
        sdk.videoSeconds = length;
        // Lets the video close itself, so the loop below ends as soon as the countdown does.
        sdk.autoComplete = true;
        sdk.ShowRewarded();
        ASSERT_TRUE(sdk.VideoShowing());
        // This catches an unhandled NaN too, since comparing with NaN is false.
        EXPECT_LE(sdk.VideoSecondsLeft(), 3600.0f);
        // Up to 61 ticks of 60 seconds make 3660 seconds, just over the one-hour cap, so a capped
        // countdown is sure to finish inside the loop.
        for (int minute = 0; minute <= 60 && sdk.VideoShowing(); ++minute) sdk.Tick(60);
        EXPECT_FALSE(sdk.VideoShowing());
        EXPECT_EQ(codes, (Codes{"1"}));
    }
}

TEST_F(AdsSimulatorTest, ClosingBeforeTheCountdownEndsGivesZero) {
    AdSimulator& sdk = Make(AdSetting::Ready);
    sdk.ShowHidden();
    // 2 of the 5 seconds have passed, so the reward is not yet earned when the video closes.
    sdk.Tick(2);
    sdk.CloseVideo();
    EXPECT_EQ(codes, (Codes{"0"}));
}

TEST_F(AdsSimulatorTest, HeadlessRunsWatchToTheEndByThemselves) {
    AdSimulator& sdk = Make(AdSetting::Ready);
    sdk.autoComplete = true;
    sdk.ShowRewarded();
    sdk.Tick(4);
    EXPECT_TRUE(sdk.VideoShowing());
    // 4 + 1 reaches exactly 5 seconds, and reaching the end is enough: no CloseVideo call is
    // needed.
    sdk.Tick(1);
    EXPECT_FALSE(sdk.VideoShowing());
    EXPECT_EQ(codes, (Codes{"1"}));
}

TEST_F(AdsSimulatorTest, NeverReadyMeansNothingShowsAndNoResultComes) {
    AdSimulator& sdk = Make(AdSetting::None);
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::Hidden, AdKind::BigNative}) {
        EXPECT_FALSE(sdk.IsReady(kind)) << engine::AdKindName(kind);
    }
    sdk.ShowRewarded();
    sdk.ShowInterstitial();
    sdk.ShowBanner("0");
    sdk.ShowBigNative();
    // A refused request is not kept for later: a minute on, there is still nothing showing and no
    // code.
    sdk.Tick(60);
    EXPECT_FALSE(sdk.VideoShowing());
    EXPECT_FALSE(sdk.BannerShowing());
    EXPECT_FALSE(sdk.BigNativeShowing());
    EXPECT_TRUE(codes.empty());
}

TEST_F(AdsSimulatorTest, FailingNetworkReportsReadyThenFailsWithZeroAtTheNextFrame) {
    AdSimulator& sdk = Make(AdSetting::Fail);
    EXPECT_TRUE(sdk.IsRewardedReady());
    sdk.ShowRewarded();
    EXPECT_FALSE(sdk.VideoShowing());
    // The failure is held back until the next Tick, so the handler doesn't run inside the
    // ShowRewarded call that caused it.
    EXPECT_TRUE(codes.empty());
    sdk.Tick(0.016f);
    EXPECT_EQ(codes, (Codes{"0"}));
    sdk.ShowInterstitial();  // interstitials report nothing
    sdk.Tick(0.016f);
    EXPECT_EQ(codes.size(), 1u);
}

TEST_F(AdsSimulatorTest, OneResultSlotForBothVideoKindsTheLastHandlerWins) {
    AdSimulator& sdk = Make(AdSetting::Ready);
    Codes first, second;
    // Each call replaces the handler before it, including the one installed by Make, so a single
    // listener hears the result whichever kind of video was shown.
    sdk.SetResultHandler([&](const std::string& code) { first.push_back(code); });
    sdk.SetResultHandler([&](const std::string& code) { second.push_back(code); });
    sdk.ShowHidden();
    sdk.Tick(5);
    sdk.CloseVideo();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (Codes{"1"}));
}

TEST_F(AdsSimulatorTest, InterstitialReportsNothingAndAVideoAskedForMeanwhileIsDropped) {
    AdSimulator& sdk = Make(AdSetting::Ready);
    sdk.ShowInterstitial();
    // A video is already open, so this request is dropped, neither queued nor counted as a show.
    sdk.ShowRewarded();
    EXPECT_EQ(sdk.VideoKind(), AdKind::Interstitial);
    EXPECT_EQ(sdk.ShowCount(AdKind::Rewarded), 0);
    sdk.Tick(3);
    sdk.CloseVideo();
    // Closing an interstitial delivers no code, not even a 0, so a listener waiting for a reward
    // is not misled.
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(sdk.ShowCount(AdKind::Interstitial), 1);
}

TEST_F(AdsSimulatorTest, AKindReloadsAfterItWasShown) {
    AdSimulator& sdk = Make(AdSetting::Ready);
    sdk.reloadSeconds = 2;
    sdk.ShowInterstitial();
    // Readiness is tracked by kind: showing an interstitial leaves the rewarded video available.
    EXPECT_FALSE(sdk.IsInterstitialReady());
    EXPECT_TRUE(sdk.IsRewardedReady());
    // The reload runs from the moment of showing; the interstitial was never closed here, yet it
    // is ready again after 2 seconds.
    sdk.Tick(2);
    EXPECT_TRUE(sdk.IsInterstitialReady());
    sdk.SetAvailable(AdKind::Rewarded, false);
    EXPECT_FALSE(sdk.IsRewardedReady());
}

TEST_F(AdsSimulatorTest, PlaceholdersFollowTheirCalls) {
    AdSimulator& sdk = Make(AdSetting::Ready);
    sdk.ShowBanner("0");
    EXPECT_TRUE(sdk.BannerShowing());
    EXPECT_EQ(sdk.BannerArgument(), "0");
    sdk.ShowBigNative();
    // The banner and the big native are independent: hiding one leaves the other up.
    sdk.HideBanner();
    EXPECT_TRUE(sdk.BigNativeShowing());
    EXPECT_FALSE(sdk.BannerShowing());
    sdk.HideBigNative();
    EXPECT_FALSE(sdk.BigNativeShowing());
    sdk.ShowFloatingIcon(100, 100);
    // There is a single floating icon, so a second call moves it rather than adding another.
    sdk.ShowFloatingIcon(200, 200);
    EXPECT_EQ(sdk.FloatingIconPosition(), glm::vec2(200, 200));
    sdk.ShowMutualPush(2);
    EXPECT_EQ(sdk.MutualPushStyle(), 2);
    // With this set, the push goes away by itself within the 4 seconds below.
    sdk.autoComplete = true;
    sdk.Tick(4);
    EXPECT_FALSE(sdk.MutualPushShowing());
}

TEST(AdsSettingTest, CommandLineNames) {
    EXPECT_EQ(engine::ParseAdSetting("ready"), AdSetting::Ready);
    EXPECT_EQ(engine::ParseAdSetting("none"), AdSetting::None);
    EXPECT_EQ(engine::ParseAdSetting("fail"), AdSetting::Fail);
    // Names are matched with their case, and an unknown one yields an empty result instead of
    // falling back to a setting.
    EXPECT_FALSE(engine::ParseAdSetting("Ready"));
}

// The overlay as the player meets it: drawn as interface objects, run by the frame loop.
class AdsOverlayTest : public ::testing::Test {
protected:
    AdsOverlayTest() {
        // The world owns the simulator and runs it with its frames; the raw pointer kept here is
        // good as long as the world lives.
        ads = &ui.world.AddSystem(std::make_unique<AdSimulator>(ui.world, AdSetting::Ready));
        ads->SetResultHandler([this](const std::string& code) { codes.push_back(code); });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) ui.Frame();
    }
    // Presses and releases at the centre of the object's rectangle, through the UI system, so
    // whatever covers that point receives the tap instead. A missing path ends this helper, but
    // not the test that called it.
    void Tap(const char* path) {
        engine::SceneObject* target = ui.world.Find(path);
        ASSERT_TRUE(target) << path;
        const engine::UiRect rect = target->FindComponent<engine::RectTransform>()->CanvasRect();
        auto& system = engine::UiSystem::Ensure(ui.world);
        system.OnPointerEvent({1, engine::PointerPhase::Down, rect.Center()});
        system.OnPointerEvent({1, engine::PointerPhase::Up, rect.Center()});
    }

    testing_support::UiWorld ui;
    AdSimulator* ads = nullptr;
    Codes codes;
};

TEST_F(AdsOverlayTest, SkipButtonClosesTheVideoEarlyWithZero) {
    ads->ShowRewarded();
    // The overlay's objects are looked up by path below, so frames have to run first for them to
    // exist.
    Frames(2);
    ASSERT_TRUE(ui.world.Find("AdOverlay/Video")->IsActiveSelf());
    Tap("AdOverlay/Video/Close");
    EXPECT_EQ(codes, (Codes{"0"}));
    // The code arrives with the tap itself, while the panel is hidden by the next frame.
    Frames(1);
    EXPECT_FALSE(ui.world.Find("AdOverlay/Video")->IsActiveSelf());
}

TEST_F(AdsOverlayTest, VideoCoversTheGameAndCompletesOnTheGameClockWhenHeadless) {
    ads->autoComplete = true;
    engine::Canvas& game = ui.AddCanvas("Game", 10);
    auto& button = ui.Element(game.GetObject(), "Button", {360, 640}, {200, 200});
    button.AddComponent<engine::UiImage>();
    ads->ShowRewarded();
    Frames(2);
    // The overlay sits above the game's canvases and takes its taps.
    const engine::UiHit hit = engine::UiSystem::Ensure(ui.world).HitTest({360, 640});
    ASSERT_TRUE(hit.graphic);
    EXPECT_TRUE(ui.world.Find("AdOverlay/Video")->IsAncestorOf(hit.graphic->GetObject()));
    // 2 + 290 frames fall just short of the 300 that make 5 seconds at 60 per second; the 20 after
    // them pass that point.
    Frames(60 * 5 - 10);
    EXPECT_TRUE(codes.empty());
    Frames(20);
    EXPECT_EQ(codes, (Codes{"1"}));
    EXPECT_FALSE(ui.world.Find("AdOverlay/Video")->IsActiveSelf());
    // Once the overlay is hidden, the same point must reach the game's button again, or the game
    // would stay blocked after an advert.
    EXPECT_EQ(&engine::UiSystem::Ensure(ui.world).HitTest({360, 640}).graphic->GetObject(), &button);
}

TEST_F(AdsOverlayTest, OverlaySurvivesSceneLoads) {
    ads->ShowBanner("0");
    Frames(1);
    ui.world.UnloadScene();
    // After the unload the banner must still be found under the same path and active, without a
    // second ShowBanner call.
    Frames(2);
    ASSERT_TRUE(ui.world.Find("AdOverlay/Band/Banner"));
    EXPECT_TRUE(ui.world.Find("AdOverlay/Band/Banner")->IsActiveSelf());
}

TEST_F(AdsOverlayTest, ButtonFromDataAsksForARewardedVideoAndHearsItsResult) {
    // The prefab names its components by text, so both sets must be registered with the factory
    // before it is instantiated.
    engine::RegisterUiComponents(ui.world.Factory());
    engine::RegisterAdsComponents(ui.world.Factory());
    ui.world.Resources().AddPrefabSource("hud", R"({"name": "Hud", "components": [{"type": "Canvas"}],
        "children": [{"name": "Watch", "components": [
            {"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [400, 100]},
            {"type": "Image", "sprite": "pill"}, {"type": "AdRequestButton", "kind": "Rewarded"}]}]})");
    ASSERT_TRUE(ui.world.Instantiate("hud"));
    Frames(1);
    Tap("Hud/Watch");
    EXPECT_TRUE(ads->VideoShowing());
    // 305 frames pass the 5-second countdown. autoComplete is off here, so the video waits for the
    // tap on its close button, which now gives 1 instead of 0.
    Frames(60 * 5 + 5);
    Tap("AdOverlay/Video/Close");
    EXPECT_EQ(ui.world.Find("Hud/Watch")->FindComponent<engine::AdRequestButton>()->LastResult(), "1");
}

}  // namespace
