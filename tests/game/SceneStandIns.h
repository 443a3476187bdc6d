/*
 * Test doubles for the scene services, built as engine components so that they can live in a scene
 * like any other. The game calls them through their interfaces, and the tests read the public
 * fields those calls fill in: counters, flags and lists in order of arrival. Calls that no field
 * records have empty bodies, and getters for engine objects return empty references. Registration
 * happens in OnAlive, so a component is not reachable as a service before that.
 */
#pragma once

#include <string>
#include <vector>

#include "core/interfaces/IAdSystem.h"
#include "core/interfaces/ICamera.h"
#include "core/interfaces/ICityUI.h"
#include "core/interfaces/IGarageUI.h"
#include "core/interfaces/IPickSystem.h"
#include "core/interfaces/IPlayerCity.h"
#include "core/interfaces/IPlayerGarage.h"
#include "core/interfaces/IRechargeOffer.h"
#include "core/interfaces/IRideCount.h"
#include "core/interfaces/IToast.h"
#include "core/interfaces/ITutorial.h"
#include "core/interfaces/RechargeOfferArgs.h"
#include "core/registry/ISignalHandler.h"
#include "core/signals/Joystick.h"
#include "economy/ridecount/RideCounter.h"
#include "engine/scene/Component.h"
#include "presentation/camera/CameraState.h"

namespace engine {
// A forward declaration is enough, because RegisterStandIns takes the factory by reference.
class ComponentFactory;
}

// Small scene services that stand in, inside the game's tests, for the ones later scene work
// builds: each registers itself when it comes alive and records what the game asked of it.
namespace game_tests {

// Holds the last camera state in place of a real view, with no engine camera behind it.
class TestCamera final : public engine::Component, public Core::View::ICamera {
public:
    const Core::View::CameraState& State() const override { return state; }
    void SetState(const Core::View::CameraState& next) override {
        state = next;
        // Counts calls, not differences: setting an equal state twice adds two.
        ++changes;
    }
    // The reference is empty, so callers must cope with having no engine camera.
    engine::WeakRef<engine::Camera> Camera() const override { return {}; }

    Core::View::CameraState state;
    int changes = 0;

protected:
    void OnAlive() override;
};

class TestAds final : public engine::Component, public AdSystem::IAdSystem {
public:
    void ShowRewarded(KelCommon::Core::Callback onRewarded) override {
        // The callback is stored and not run, so no reward is given until a test calls the entry
        // itself, as if the advert had been watched to its end.
        rewarded.push_back(std::move(onRewarded));
    }
    // The callback is dropped, so a caller waiting for it hears nothing.
    void ShowHidden(KelCommon::Core::Callback) override {}
    void ShowInterstitial() override { ++interstitials; }
    void ShowThirdInterstitial() override { ++thirdInterstitials; }
    void SetNativeAd(bool active) override { nativeAd = active; }
    void SetSuspensionIcon(bool) override {}
    void ShowMutualPush() override {}

    std::vector<KelCommon::Core::Callback> rewarded;
    int interstitials = 0;
    int thirdInterstitials = 0;
    bool nativeAd = false;

protected:
    void OnAlive() override;
};

class TestToast final : public engine::Component, public Toast::IToast {
public:
    // Keeps repeated messages as separate entries and ignores the float.
    void Show(const std::string& message, float) override { messages.push_back(message); }
    std::vector<std::string> messages;

protected:
    void OnAlive() override;
};

class TestTutorialUI final : public engine::Component, public Tutorial::ITutorialUI {
public:
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    // The text outlives Hide, so a test has to check `visible` as well to know whether the message
    // is on show.
    void SetMessage(const std::string& message) override { text = message; }
    bool visible = false;
    std::string text;

protected:
    void OnAlive() override;
};

// A player of either scene: keeps the stick states it receives.
class TestPlayerBase : public engine::Component,
                       public virtual KelCommon::Core::ISignalHandler<KelCommon::Controls::JoystickState> {
public:
    // Appends each state, so back() is the latest one and size() tells how many signals got
    // through.
    void Signal(const KelCommon::Controls::JoystickState& state) override { sticks.push_back(state); }
    std::vector<KelCommon::Controls::JoystickState> sticks;
    // Both players return this from Camera(). No method here changes it, so it keeps its defaults
    // unless a test writes to it.
    Core::View::CameraState camera;
};

// Signal comes from two bases, the player base and IModel. The using declarations bring both sets
// of overloads into this class; without them, a call to Signal on this type would be ambiguous.
class TestGaragePlayer final : public TestPlayerBase, public Garage::IPlayerGarage {
public:
    using KelCommon::Core::IModel::Signal;
    using TestPlayerBase::Signal;
    const Core::View::CameraState& Camera() const override { return camera; }

protected:
    void OnAlive() override;
    void OnDestroyed() override;
};

// Needs the same pair of using declarations as the garage player. Of the city calls it keeps the
// input lock, the passenger observable and the number of respawns.
class TestCityPlayer final : public TestPlayerBase, public City::Car::IPlayerCity {
public:
    using KelCommon::Core::IModel::Signal;
    using TestPlayerBase::Signal;
    const Core::View::CameraState& Camera() const override { return camera; }
    // There is no transform to follow; callers get an empty reference.
    engine::WeakRef<engine::Transform> Transform() const override { return {}; }
    bool LockInput() const override { return locked; }
    void SetLockInput(bool value) override { locked = value; }
    KelCommon::Core::ObservableData<bool> PassengerVisible() const override { return passenger; }
    void SetPassengerVisible(KelCommon::Core::ObservableData<bool> observable) override {
        // Stores the observable it is handed, not a value read from it, so PassengerVisible
        // returns the one set last.
        passenger = observable;
    }
    void ShowLabel(int32_t) override {}
    // Only counts: nothing is moved, and the lock and passenger stay as they were.
    void Respawn() override { ++respawns; }
    void TaskFail() override {}

    bool locked = false;
    int respawns = 0;
    KelCommon::Core::ObservableData<bool> passenger{false};

protected:
    void OnAlive() override;
    void OnDestroyed() override;
};

// Declaring a Signal overload here hides the ones inherited from IModel, so the using declaration
// brings them back. Stick signals sent to this object itself are ignored.
class TestGarageUI final : public engine::Component, public Garage::UI::IGarageUI {
public:
    using KelCommon::Core::IModel::Signal;
    void Signal(const KelCommon::Controls::JoystickSignal&) override {}
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    bool visible = false;

protected:
    void OnAlive() override;
};

class TestCityUI final : public engine::Component, public City::UI::ICityUI {
public:
    using KelCommon::Core::IModel::Signal;
    // Words are ignored; this overload exists to satisfy the interface.
    void Signal(const std::string&) override {}
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    // The message and the timer text share one observable, and the timer and damage bar flags
    // share another. No method here writes them, so they keep their starting values: empty text,
    // false and 0.
    KelCommon::Core::ObservableData<std::string> CustomerMessage() const override { return _text; }
    KelCommon::Core::ObservableData<bool> TimerVisible() const override { return _flag; }
    KelCommon::Core::ObservableData<std::string> TimerCounter() const override { return _text; }
    KelCommon::Core::ObservableData<bool> DamageBarVisible() const override { return _flag; }
    KelCommon::Core::ObservableData<float> DamageBarProgress() const override { return _progress; }
    bool visible = false;

protected:
    void OnAlive() override;

private:
    KelCommon::Core::ObservableData<std::string> _text{std::string()};
    KelCommon::Core::ObservableData<bool> _flag{false};
    KelCommon::Core::ObservableData<float> _progress{0.0f};
};

// Counts its resets and keeps the words it is sent ("pause", "unpause").
class TestPickSystem final : public engine::Component, public City::CustomerSystem::IPickSystem {
public:
    // No customer point is ever the target here.
    engine::WeakRef<City::CustomerSystem::CustomerPoint> GetTarget() const override { return {}; }
    void Init() override { ++inits; }
    void Pause() override {}
    void Unpause() override {}
    void OnSignal(const KelCommon::Core::AnySignal& signal) override {
        // The pointer is null when the signal carries something other than a string, so such
        // signals leave no trace. The word is copied because the pointer refers into the signal.
        if (const auto* word = signal.As<std::string>()) words.push_back(*word);
    }
    int inits = 0;
    std::vector<std::string> words;

protected:
    void OnAlive() override;
    void OnDestroyed() override;
};

class TestPauseUI final : public engine::Component, public City::UI::IPauseUI {
public:
    // Show and Hide only flip the flag; nothing is paused here.
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    void Signal(const std::string&) override {}
    bool visible = false;

protected:
    void OnAlive() override;
};

// The recharge popup: the test answers it as the player would.
class TestRechargeOffer final : public engine::Component, public City::RechargeOffer::IRechargeOffer {
public:
    void Show(KelCommon::Core::ISignalHandler<City::RechargeOffer::RechargeOfferCallback>& context,
              const City::RechargeOffer::RechargeOfferArgs& args) override;
    // Clears the flag alone. The offers and the context stay, so an Answer after Hide still
    // reaches the last context.
    void Hide() override { visible = false; }
    // Sends to the context of the latest Show, if it is still alive, and does not hide the popup.
    void Answer(City::RechargeOffer::RechargeOfferCallback answer);

    bool visible = false;
    // One entry for each Show, oldest first, so size() tells how often the offer was opened.
    std::vector<City::RechargeOffer::RechargeOfferArgs> offers;

protected:
    void OnAlive() override;

private:
    KelCommon::Core::ISignalHandler<City::RechargeOffer::RechargeOfferCallback>* _context = nullptr;
    // Watches the object behind `_context`; check it before using that pointer.
    engine::WeakRef<engine::Trackable> _contextAlive;
};

// Both scenes' ride counter, with the real counting and label.
class TestRideCounter final : public engine::Component, public City::RideCounter::IRideCount {
public:
    void Increase() override { counter.Increase(); }
    void Init(const Core::LevelLoader::LevelEntry& level) override {
        counter.Init(level);
        // Counts scene set-ups separately from the rides, which the wrapped counter keeps.
        ++inits;
    }
    bool Complete() const override { return counter.Complete(); }
    KelCommon::Core::ObservableData<std::string> LabelRideCount() const override {
        return counter.LabelRideCount();
    }

    // Public, so a test can work on the counter directly as well as through the interface.
    City::RideCounter::RideCounter counter;
    int inits = 0;

protected:
    void OnAlive() override;
};

// Marks the car placed in a city.
class TestCar final : public engine::Component {};

// Registers the stand-ins under their class names.
void RegisterStandIns(engine::ComponentFactory& factory);

}  // namespace game_tests
