/*
 * Flies pooled coins between a cashier and a player and checks how many fly, when they land and
 * where, along with the squash and bounce tweens. The fixture builds a scene with a pool, the
 * service and the two ends; a test calls the service, then steps frames while watching the coins.
 * An active pooled coin counts as taken and an inactive one as back in the pool. Time comes from
 * the world's clock, so landing times are exact to about one frame.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "core/registry/ObservableService.h"
#include "engine/anim/Tween.h"
#include "presentation/PresentationWorld.h"
#include "presentation/pooling/ObjectPool.h"
#include "tutorial/animation/AnimationComponents.h"
#include "tutorial/animation/AnimationService.h"

namespace {

using Animation::AnimationService;
using Animation::IAnimationService;
using KelCommon::Pooling::ObjectPool;
using presentation_testing::PresentationWorld;

// A scene with a coin pool, the service, a cashier and a player; frames of 1/60 s.
struct FlightFixture : ::testing::Test {
    // The prefab source is added before the spawn because the pool's entry refers to it by name.
    // `coins` is the pool size, which SmallPoolFixture lowers to run it dry.
    explicit FlightFixture(int coins = 30) {
        Animation::RegisterAnimationComponents(w.world.Factory());
        w.world.Resources().AddPrefabSource("test_coin", R"({"name": "Coin"})");
        w.Spawn(R"({"name": "Scene", "children": [
          {"name": "Pool", "components": [{"type": "ObjectPool", "entries": [{"prefab": "test_coin", "number": )" +
                std::to_string(coins) + R"(}]}]},
          {"name": "Cashier", "transform": {"position": [10, 0, 0]}},
          {"name": "Player", "transform": {"position": [0, 0, 5]}},
          {"name": "Service", "components": [{"type": "AnimationService"}]}]})");
        cashier = engine::WeakRef<engine::Transform>::To(&w.Object("Scene/Cashier").GetTransform());
        player = engine::WeakRef<engine::Transform>::To(&w.Object("Scene/Player").GetTransform());
        w.Frame();
        // Landing times count from here, so a test that records them must call the service before
        // it runs a frame.
        start = w.clock.RealSeconds();
    }

    IAnimationService& Service() {
        return *KelCommon::Core::ObservableService<IAnimationService>::Instance();
    }

    // Reads through each pool entry, so the coins must still exist.
    int ActiveCoins() const {
        int active = 0;
        for (const auto& coin : ObjectPool::SharedInstance()->pooledObjects)
            active += coin->IsActiveSelf() ? 1 : 0;
        return active;
    }

    // Runs for `seconds` and returns, in rising order, when each coin taken by the call went back
    // to the pool, counted from the call.
    std::vector<double> RecordLandings(double seconds) {
        // Notes the coins active now; coins taken later are not followed. The raw pointers require
        // that no coin is destroyed during the recording.
        std::vector<const engine::SceneObject*> flying;
        for (const auto& coin : ObjectPool::SharedInstance()->pooledObjects)
            if (coin->IsActiveSelf()) flying.push_back(coin.Get());
        std::vector<double> landings;
        const double end = w.clock.RealSeconds() + seconds;
        while (w.clock.RealSeconds() < end) {
            w.Frame();
            // A coin leaves the list in the frame it is first seen inactive, so it is recorded
            // once and the times come out in rising order. Coins still flying at the end are
            // missing from the result.
            std::erase_if(flying, [&](const engine::SceneObject* coin) {
                if (coin->IsActiveSelf()) return false;
                landings.push_back(w.clock.RealSeconds() - start);
                return true;
            });
        }
        return landings;
    }

    PresentationWorld w;
    engine::WeakRef<engine::Transform> cashier;
    engine::WeakRef<engine::Transform> player;
    double start = 0;
};

TEST_F(FlightFixture, AWithdrawOf250FliesTenCoinsOneSeventhOfASecondApart) {
    Service().AnimateWithdraw(cashier, player, 250);
    // The ten are active at once, although they leave one after another.
    EXPECT_EQ(ActiveCoins(), 10);
    const std::vector<double> landings = RecordLandings(2.0);
    ASSERT_EQ(landings.size(), 10u);
    // Coin i leaves after i/7 s and flies 0.3 s: coin 0 lands at 0.3 s and coin 9 at about 1.586
    // s, inside the 2 s recorded. The tolerance is one frame plus rounding.
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(landings[i], i / 7.0 + 0.3, 1.0 / 60.0 + 1e-6) << "coin " << i;
    EXPECT_EQ(ActiveCoins(), 0);
}

TEST_F(FlightFixture, TheCashierSquashesOnceOnAWithdrawAndThePlayerOnADeposit) {
    Service().AnimateWithdraw(cashier, player, 5);
    EXPECT_EQ(w.Object("Scene/Cashier").FindComponents<engine::Tween>().size(), 1u);
    EXPECT_TRUE(w.Object("Scene/Player").FindComponents<engine::Tween>().empty());
    w.RunFor(0.05);
    EXPECT_LT(cashier->LocalScale().y, 1.0f) << "pushed down first";
    w.RunFor(1.0);
    EXPECT_FLOAT_EQ(cashier->LocalScale().y, 1.0f);

    // The cashier is the second argument here and was the first in the withdraw; the tween is
    // looked for on it both times.
    Service().AnimateDeposit(player, cashier, 0);
    EXPECT_EQ(ActiveCoins(), 0) << "no amount, no coins";
    EXPECT_EQ(w.Object("Scene/Cashier").FindComponents<engine::Tween>().size(), 1u)
        << "the squash still plays";
}

TEST_F(FlightFixture, ObjectCoinsLeaveLaterTheEarlierTheyAreTakenAndFlyASecond) {
    Service().AnimateObject1(player, cashier, 3);
    const std::vector<double> landings = RecordLandings(1.6);
    ASSERT_EQ(landings.size(), 3u);
    // With three coins the waits are 1/5, 1/4 and 1/3 s, each followed by a flight of 1 s, giving
    // landings at 1.2, 1.25 and about 1.333 s. The list is sorted by landing, not by the order of
    // taking.
    EXPECT_NEAR(landings[0], 1.0 / 5 + 1.0, 1.0 / 60.0 + 1e-6);
    EXPECT_NEAR(landings[1], 1.0 / 4 + 1.0, 1.0 / 60.0 + 1e-6);
    EXPECT_NEAR(landings[2], 1.0 / 3 + 1.0, 1.0 / 60.0 + 1e-6);
}

TEST_F(FlightFixture, ACoinFollowsAMovingTargetAndRisesOverTheChord) {
    Service().AnimateDeposit(player, cashier, 1);
    engine::SceneObject* coin = ObjectPool::SharedInstance()->pooledObjects[0].Get();
    float highest = 0;
    // Nine frames are 0.15 s, half of the 0.3 s flight, so the top of the arc is sampled. Both
    // ends are at height 0 and the offset adds 1, so a straight flight would stay at 1 and fail
    // the check for more than 2.
    for (int frame = 0; frame < 9; ++frame) {
        w.Frame();
        highest = std::max(highest, coin->GetTransform().Position().y);
    }
    // Moving the target halfway separates following it (landing at x = 20) from flying to where it
    // stood at the start (x = 10).
    cashier->SetPosition({20, 0, 0});
    w.RunFor(0.3);
    EXPECT_FALSE(coin->IsActiveSelf());
    const glm::vec3 landedAt = coin->GetTransform().Position();
    EXPECT_NEAR(landedAt.x, 20.0f, 1e-4f);
    EXPECT_NEAR(landedAt.y, 1.0f, 1e-4f) << "the offset applies at both ends";
    EXPECT_GT(highest, 2.0f) << "the arc rises 3 over the chord";
}

TEST_F(FlightFixture, ACoinWhoseEndGoesMidFlightLandsWhereTheEndWasLastSeen) {
    Service().AnimateDeposit(player, cashier, 1);
    engine::SceneObject* coin = ObjectPool::SharedInstance()->pooledObjects[0].Get();
    w.RunFor(0.1);
    cashier->SetPosition({12, 0, 0});
    // This frame lets the flight see the cashier at 12 before it is destroyed. Landing at 12
    // rather than 10 then shows that the last seen position was used.
    w.Frame();
    w.Object("Scene/Cashier").Destroy();
    w.RunFor(0.4);
    ASSERT_FALSE(cashier);
    EXPECT_FALSE(coin->IsActiveSelf()) << "the coin still goes back to the pool";
    EXPECT_NEAR(coin->GetTransform().Position().x, 12.0f, 1e-4f);
    EXPECT_NEAR(coin->GetTransform().Position().y, 1.0f, 1e-4f);
}

TEST_F(FlightFixture, CoinsDestroyedMidFlightWithTheirLevelEndTheirFlightsQuietly) {
    Service().AnimateObject1(player, cashier, 5);
    Service().AnimateWithdraw(cashier, player, 5);
    w.RunFor(0.2);
    // Destroys waiting and flying coins alike, then keeps running frames so that the flights have
    // to cope with coins that are gone. Afterwards the pool must hand out null, not a dead coin.
    for (const auto& coin : ObjectPool::SharedInstance()->pooledObjects)
        if (coin) coin->Destroy();
    w.RunFor(1.5);
    for (const auto& coin : ObjectPool::SharedInstance()->pooledObjects) EXPECT_FALSE(coin);
    EXPECT_EQ(ObjectPool::SharedInstance()->GetPooledObject(0), nullptr);
}

struct SmallPoolFixture : FlightFixture {
    SmallPoolFixture() : FlightFixture(5) {}
};

TEST_F(SmallPoolFixture, AnEmptyPoolSkipsTheRemainingCoins) {
    Service().AnimateObject1(player, cashier, 8);
    // Eight coins are asked for and five exist, so five fly and the pool does not grow. The
    // deposit that follows finds none free and leaves the count at five.
    EXPECT_EQ(ActiveCoins(), 5);
    Service().AnimateDeposit(player, cashier, 3);
    EXPECT_EQ(ActiveCoins(), 5);
    w.RunFor(1.5);
    EXPECT_EQ(ActiveCoins(), 0);
}

TEST(AnimationService, LivesAcrossScenesAndFliesNothingWithoutAPool) {
    PresentationWorld w;
    Animation::RegisterAnimationComponents(w.world.Factory());
    w.Spawn(R"({"name": "Service", "components": [{"type": "AnimationService"}]})");
    auto& target = w.world.CreateObject("Target");
    // The target has to outlive the unload too, or the reference passed to the service below would
    // be empty.
    target.KeepAcrossScenes();
    w.Frame();
    w.world.UnloadScene();
    w.Frame();
    ASSERT_NE(w.world.Find("Service"), nullptr);
    auto* service = KelCommon::Core::ObservableService<IAnimationService>::Instance();
    ASSERT_NE(service, nullptr);
    const auto ref = engine::WeakRef<engine::Transform>::To(&target.GetTransform());
    service->AnimateObject1(ref, ref, 3);  // the pool went with the scene: nothing to fly
    // There is nothing to measure here: the test passes if the call and the frames after it run
    // without a pool.
    w.Frames(3);
}

TEST(AnimationService, BounceSwellsAQuarterHalfWayAndEndsAtRest) {
    PresentationWorld w;
    Animation::RegisterAnimationComponents(w.world.Factory());
    w.Spawn(R"({"name": "Service", "components": [{"type": "AnimationService"}]})");
    auto& target = w.world.CreateObject("Target");
    w.Frame();
    auto& service = w.Get<AnimationService>("Service");
    service.BounceTween(1.0f, engine::WeakRef<engine::Transform>::To(&target.GetTransform()));
    // Ten steps of 0.05 s stop at the middle of the 1 s bounce, where the scale peaks at 1 + 0.25.
    // The next 0.6 s go past the end, to 1.1 s, where the scale must be back at 1.
    w.RunFor(0.5, 0.05);
    EXPECT_NEAR(target.GetTransform().LocalScale().x, 1.25f, 1e-3f);
    w.RunFor(0.6, 0.05);
    EXPECT_FLOAT_EQ(target.GetTransform().LocalScale().x, 1.0f);
}

}  // namespace
