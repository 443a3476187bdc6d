/*
 * Drives the advert service against a simulated advert network and counts what reaches the caller:
 * rewards, shown adverts, banner state and log lines. Requests go through the service, then the
 * test plays the network's part by ticking the simulator and closing the video, which is when a
 * result comes back. World frames are run only where the service's own timing matters, so no test
 * waits in real time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "city/ads/ServiceAdSystem.h"
#include "core/registry/ObservableService.h"
#include "engine/ads/AdSimulator.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "support/LogCapture.h"

namespace city_tests {
namespace {

using AdSystem::IAdSystem;
using AdSystem::ServiceAdSystem;
using engine::AdKind;
using engine::AdSetting;
using engine::AdSimulator;

// The advert service over the simulated network, its countdowns turned by hand.
class AdSystemTest : public ::testing::Test {
protected:
    // Must run before a test uses sdk or service, which are null until then. The simulator is
    // added to the world before the service's object is created. The world owns both, and the
    // fixture keeps plain pointers to them.
    void Make(AdSetting setting, bool noAds = false) {
        sdk = &world.AddSystem(std::make_unique<AdSimulator>(world, setting));
        sdk->showOverlay = false;
        auto& host = world.CreateObject("Adverts");
        service = &host.AddComponent<ServiceAdSystem>();
        service->noAds = noAds;
    }
    // The clock moves first, so the frame that follows sees the given seconds as elapsed.
    void Frame(double seconds) {
        clock.Advance(seconds);
        world.RunFrame();
    }
    // The player watches the video to its end and closes it.
    void WatchToTheEnd() {
        // The extra 0.1 carries the video past its full length before it is closed; closing it
        // sooner counts as skipped and pays nothing.
        sdk->Tick(sdk->videoSeconds + 0.1f);
        sdk->CloseVideo();
    }

    // Members are destroyed in reverse order, so the log outlives the world and the clock outlives
    // the world that refers to it.
    testing_support::LogCapture log;
    engine::ManualClock clock;
    engine::World world{clock};
    AdSimulator* sdk = nullptr;
    ServiceAdSystem* service = nullptr;
    int rewards = 0;
    KelCommon::Core::Callback reward = [this] { ++rewards; };
};

TEST_F(AdSystemTest, ItRegistersAndSurvivesSceneLoads) {
    Make(AdSetting::Ready);
    EXPECT_EQ(KelCommon::Core::ObservableService<IAdSystem>::Instance(), service);
    // The service must outlast the scene it was created in, and the frame afterwards gives any
    // delayed destruction a chance to show.
    world.UnloadScene();
    Frame(0.02);
    EXPECT_EQ(KelCommon::Core::ObservableService<IAdSystem>::Instance(), service);
}

TEST_F(AdSystemTest, ARewardedVideoWatchedToTheEndPaysOnceAndSaysSo) {
    Make(AdSetting::Ready);
    service->ShowRewarded(reward);
    EXPECT_EQ(log.Count("ShowRewarded started. noAds: False"), 1);
    EXPECT_EQ(log.Count("ShowRewarded set callback"), 1);
    EXPECT_EQ(log.Count("ShowRewarded check if ad exists"), 1);
    // Asking for the video must not pay by itself; the reward waits for the result.
    EXPECT_EQ(rewards, 0);
    WatchToTheEnd();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(log.Count("Reward callback started"), 1);
    EXPECT_EQ(log.Count("Reward callback success"), 1);
}

TEST_F(AdSystemTest, ASkippedOrFailedVideoPaysNothing) {
    for (AdSetting setting : {AdSetting::Ready, AdSetting::Fail}) {
        // Each setting gets its own world and network, so the fixture's sdk and service stay null
        // in this test.
        engine::World other(clock);
        AdSimulator& network = other.AddSystem(std::make_unique<AdSimulator>(other, setting));
        network.showOverlay = false;
        auto& skipper = other.CreateObject("Adverts").AddComponent<ServiceAdSystem>();
        // Cleared on each pass, so the count of one below belongs to this setting alone.
        log.Clear();
        skipper.ShowRewarded(reward);
        network.Tick(0.5f);
        network.CloseVideo();  // closed early (Ready) or never played (Fail)
        network.Tick(0.1f);
        EXPECT_EQ(rewards, 0);
        EXPECT_EQ(log.Count("Reward callback failed"), 1);
    }
}

TEST_F(AdSystemTest, WithNoVideoReadyTheRewardNeverComes) {
    Make(AdSetting::None);
    service->ShowRewarded(reward);
    sdk->Tick(30.0f);
    EXPECT_EQ(rewards, 0);
    // No result arrives at all, not even a failed one, so a caller must not wait for an answer
    // when no video is ready.
    EXPECT_EQ(sdk->ResultsDelivered(), 0);
}

TEST_F(AdSystemTest, NoAdsRewardsAtOnceAndShowsNothingButTheBanner) {
    Make(AdSetting::Ready, true);
    service->ShowRewarded(reward);
    // Paid inside the call itself: no tick or frame has run yet.
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(log.Count("ShowRewarded started. noAds: True"), 1);
    int hidden = 0;
    service->ShowHidden([&] { ++hidden; });
    EXPECT_EQ(hidden, 1);
    service->ShowInterstitial();
    // Called twice because the throttled interstitial would show on its second call if adverts
    // were on.
    service->ShowThirdInterstitial();
    service->ShowThirdInterstitial();
    service->SetNativeAd(true);
    service->SetSuspensionIcon(true);
    service->ShowMutualPush();
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::Hidden})
        EXPECT_EQ(sdk->ShowCount(kind), 0) << engine::AdKindName(kind);
    EXPECT_FALSE(sdk->BigNativeShowing());
    EXPECT_FALSE(sdk->FloatingIconShowing());
    EXPECT_FALSE(sdk->MutualPushShowing());
    Frame(0.02);  // the first frame starts the ten seconds
    // This brings the countdown to 9.9 seconds, just short of ten; the 0.2 below takes it to 10.1
    // and the banner appears.
    Frame(9.9);
    EXPECT_FALSE(sdk->BannerShowing());
    Frame(0.2);
    EXPECT_TRUE(sdk->BannerShowing());
    EXPECT_EQ(sdk->BannerArgument(), "0");
}

TEST_F(AdSystemTest, TheThrottledInterstitialComesOnEverySecondCall) {
    Make(AdSetting::Ready);
    // The count after call n is n / 2 rounded down: call 1 gives 0, calls 2 and 3 give 1, call 6
    // gives 3.
    const int expected[] = {0, 1, 1, 2, 2, 3};
    for (int call = 0; call < 6; ++call) {
        service->ShowThirdInterstitial();
        EXPECT_EQ(sdk->ShowCount(AdKind::Interstitial), expected[call]) << "call " << call + 1;
        // Finishes whatever is playing, because the network drops a request made while another
        // video runs and the counts would then fall behind.
        sdk->Tick(sdk->interstitialSeconds + 0.1f);
        sdk->CloseVideo();
    }
}

TEST_F(AdSystemTest, MutualPushUsesStyleTwoOnEveryFifthCall) {
    Make(AdSetting::Ready);
    // Calls 5 and 10 get style 2, which shows that the cycle starts over after the fifth.
    const int expected[] = {1, 1, 1, 1, 2, 1, 1, 1, 1, 2};
    for (int call = 0; call < 10; ++call) {
        service->ShowMutualPush();
        EXPECT_EQ(sdk->MutualPushStyle(), expected[call]) << "call " << call + 1;
        sdk->CloseMutualPush();
    }
}

TEST_F(AdSystemTest, TheNativeAdvertTakesTheBannersPlaceOnlyWhenOneIsReady) {
    Make(AdSetting::Ready);
    // The banner is put up straight on the network, so there is something for the native advert to
    // replace.
    sdk->ShowBanner("0");
    service->SetNativeAd(true);
    EXPECT_TRUE(sdk->BigNativeShowing());
    EXPECT_FALSE(sdk->BannerShowing());
    service->SetNativeAd(false);
    EXPECT_FALSE(sdk->BigNativeShowing());
    EXPECT_TRUE(sdk->BannerShowing());
    // With none ready, the same request must leave the banner standing, or the player's screen
    // would lose one advert without gaining the other.
    sdk->SetAvailable(AdKind::BigNative, false);
    service->SetNativeAd(true);
    EXPECT_FALSE(sdk->BigNativeShowing());
    EXPECT_TRUE(sdk->BannerShowing());
}

TEST_F(AdSystemTest, TheFloatingIconMovesAndIsNeverHidden) {
    Make(AdSetting::Ready);
    service->SetSuspensionIcon(true);
    EXPECT_EQ(sdk->FloatingIconPosition(), glm::vec2(100.0f, 100.0f));
    service->SetSuspensionIcon(false);
    EXPECT_TRUE(sdk->FloatingIconShowing());
    // Passing false only moves the icon from 100, 100 to 200, 200; it stays on screen.
    EXPECT_EQ(sdk->FloatingIconPosition(), glm::vec2(200.0f, 200.0f));
}

TEST_F(AdSystemTest, AHiddenVideoBringsTheBannerBackAndPaysOnlyWhenWatched) {
    Make(AdSetting::Ready);
    int closed = 0;
    service->ShowHidden([&] { ++closed; });
    // Closed after one second, before its end: the callback stays silent, yet the banner comes
    // back.
    sdk->Tick(1.0f);
    sdk->CloseVideo();
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(sdk->BannerShowing());
    // Hidden again so that the last check proves the second video brought the banner back, and not
    // the first.
    sdk->HideBanner();
    service->ShowHidden([&] { ++closed; });
    WatchToTheEnd();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(sdk->BannerShowing());
}

TEST_F(AdSystemTest, TheLastInstalledHandlerGetsTheNextResult) {
    Make(AdSetting::Ready);
    int first = 0;
    service->ShowRewarded([&] { ++first; });
    service->ShowRewarded(reward);  // dropped by the network while the first plays, but its handler stands
    WatchToTheEnd();
    // The service holds one handler at a time. The second request replaced the first handler, so
    // the video started by the first request pays the second caller.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(rewards, 1);
}

}  // namespace
}  // namespace city_tests
