#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/interfaces/IAdSystem.h"
#include "core/interfaces/IGame.h"
#include "core/interfaces/IToast.h"
#include "core/registry/ISignalHandler.h"
#include "core/registry/ObservableService.h"
#include "economy/balance/ModelBalance.h"
#include "economy/data/LevelEntry.h"
#include "economy/rating/ModelRating.h"
#include "engine/base/Trackable.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/time/ManualClock.h"
#include "support/LogCapture.h"
#include "support/StandInGame.h"
#include "support/StandInToast.h"

namespace economy_tests {

using KelCommon::Core::ObservableService;

// Records every advert request; a rewarded one waits in `rewarded` until the test pays it out.
class FakeAds final : public AdSystem::IAdSystem, public engine::Trackable {
public:
    void ShowRewarded(KelCommon::Core::Callback onRewarded) override {
        rewarded.push_back(std::move(onRewarded));
    }
    void ShowHidden(KelCommon::Core::Callback) override {}
    void ShowInterstitial() override { ++interstitials; }
    void ShowThirdInterstitial() override { ++thirdInterstitials; }
    void SetNativeAd(bool) override {}
    void SetSuspensionIcon(bool) override {}
    void ShowMutualPush() override {}

    // Delivers the oldest pending reward.
    void Reward() {
        ASSERT_FALSE(rewarded.empty());
        auto callback = std::move(rewarded.front());
        rewarded.erase(rewarded.begin());
        if (callback) callback();
    }

    std::vector<KelCommon::Core::Callback> rewarded;
    int interstitials = 0;
    int thirdInterstitials = 0;
};

// An in-memory save, a manual wall clock, the balance and the rating registered, and fakes for
// adverts, toasts and the game model.
class EconomyTest : public ::testing::Test {
protected:
    EconomyTest() : _previousStore(engine::Prefs::SetCurrent(&store)) {}
    ~EconomyTest() override { engine::Prefs::SetCurrent(_previousStore); }

    void SetUp() override {
        balance = std::make_unique<KelCommon::Utils::Balance::ModelBalance>();
        rating = std::make_unique<Core::Rating::ModelRating>();
        ObservableService<KelCommon::Utils::Balance::IBalance>::Register(balance.get());
        ObservableService<Core::Rating::IRating>::Register(rating.get());
        ObservableService<AdSystem::IAdSystem>::Register(&ads);
        ObservableService<Toast::IToast>::Register(&toast);
        ObservableService<Core::Game::IGame>::Register(&game);
    }

    // Slots hold their instances weakly, so everything made here leaves an empty slot behind.

    void SetCoins(int32_t coins) { balance->Observable().SetValue(coins); }
    int32_t Coins() const { return balance->Observable().Value(); }
    int32_t Rating() const { return rating->Rating().Value(); }

    engine::MemoryPrefStore store;
    engine::ManualClock clock;
    testing_support::LogCapture log;
    FakeAds ads;
    test_support::StandInToast toast;
    test_support::StandInGame<> game;
    std::unique_ptr<KelCommon::Utils::Balance::ModelBalance> balance;
    std::unique_ptr<Core::Rating::ModelRating> rating;

private:
    engine::PrefStore* _previousStore;
};

}  // namespace economy_tests
