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

class FakeToast final : public Toast::IToast, public engine::Trackable {
public:
    void Show(const std::string& message, float duration) override {
        messages.push_back(message);
        durations.push_back(duration);
    }
    std::vector<std::string> messages;
    std::vector<float> durations;
};

// Stands in for the game model: keeps the string signals and, when asked, runs a reaction to
// "dialog_win" (the level step's resets) inside the call, as the garage play state does.
class FakeGame final : public Core::Game::IGame,
                       public virtual KelCommon::Core::ISignalHandler<std::string>,
                       public engine::Trackable {
public:
    using KelCommon::Core::IModel::Signal;
    KelCommon::Core::ObservableData<int32_t> CurLevel() const override { return _curLevel; }
    void Signal(const std::string& signal) override {
        signals.push_back(signal);
        if (signal == "dialog_win" && onWin) onWin();
    }
    int Count(const std::string& signal) const {
        int n = 0;
        for (const auto& s : signals) n += s == signal;
        return n;
    }
    std::vector<std::string> signals;
    std::function<void()> onWin;

private:
    KelCommon::Core::ObservableData<int32_t> _curLevel{0};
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
    FakeToast toast;
    FakeGame game;
    std::unique_ptr<KelCommon::Utils::Balance::ModelBalance> balance;
    std::unique_ptr<Core::Rating::ModelRating> rating;

private:
    engine::PrefStore* _previousStore;
};

}  // namespace economy_tests
