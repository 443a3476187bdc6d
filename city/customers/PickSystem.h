#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "city/customers/PickTypes.h"
#include "core/fsm/IFsm.h"
#include "core/interfaces/ICityUI.h"
#include "core/interfaces/IPickSystem.h"
#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "core/registry/ObservableService.h"
#include "core/signals/CommandSet.h"
#include "engine/scene/Component.h"

namespace City::CustomerSystem {

class ZCustomer;

// What the customers, the game and the driving screen tell the ride loop; each state acts on
// those that concern it.
inline constexpr KelCommon::Core::CommandSet kPickSystemCommands{"PickSystem", "sit",   "hold",   "left",
                                                                 "reset",      "pause", "unpause"};

// The ride loop of the city: picks a customer point, waits for the car and the customer to
// board, picks a drop point and a ride kind, watches the clock or the damage on the way, and at
// the drop point grades the ride, pays, moves the rating and lets the customer go. The points and
// the one customer figure live under its object and enter themselves when they come alive.
class PickSystem final : public engine::Component, public IPickSystem {
public:
    static constexpr std::string_view messageTime = "请快速行驶";
    static constexpr std::string_view messageSafe = "请安全行驶";
    static constexpr std::string_view messageNone = "放心行驶";

    PickSystem();
    ~PickSystem() override;

    std::unique_ptr<KelCommon::Core::IFsm> FSM;
    std::vector<engine::WeakRef<CustomerPoint>> pickPoints;
    CustomerMode mode = CustomerMode::Time;
    engine::WeakRef<CustomerPoint> currentTarget;
    engine::WeakRef<ZCustomer> customer;
    bool isTutorial = false;
    float walkSpeed = 5.0f;
    float minDistance = 1.0f;
    float timeout = 30.0f;
    float maxDamage = 10.0f;
    int32_t chanceTime = 2;
    int32_t chanceSafe = 2;
    int32_t chanceNone = 1;
    int32_t rewardWin = 100;
    int32_t rewardLose = 10;
    int32_t rewardCommon = 50;
    int32_t ratingReward = 1;
    int32_t ratingPenalty = 1;
    bool paused = false;

    engine::WeakRef<CustomerPoint> GetTarget() const override { return currentTarget; }
    void Init() override;
    void Pause() override;
    void Unpause() override;

    void AddPickPoint(CustomerPoint& point);
    ZCustomer* Customer() const { return customer.Get(); }
    // The points that still exist, in the order they came alive.
    std::vector<CustomerPoint*> LivePoints() const;
    void HideAllPoints() const;
    // The message shown while driving a ride of `kind`.
    static std::string_view MessageFor(CustomerMode kind);

    // The city interface's observables of these names; while no interface is registered, ones of
    // the pick system's own, so a ride can run without a visible interface.
    KelCommon::Core::ObservableData<bool> TimerVisible() const;
    KelCommon::Core::ObservableData<bool> DamageBarVisible() const;
    KelCommon::Core::ObservableData<std::string> TimerCounter() const;
    KelCommon::Core::ObservableData<float> DamageBarProgress() const;
    KelCommon::Core::ObservableData<std::string> CustomerMessage() const;

    void OnSignal(const KelCommon::Core::AnySignal& signal) override;
    const KelCommon::Core::CommandSet* Commands() const override { return &kPickSystemCommands; }
    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

protected:
    void OnAlive() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void CheckTuning();

    KelCommon::Core::ObservableService<UI::ICityUI> _canvas;
    KelCommon::Core::PropertyTable _properties;
    KelCommon::Core::ObservableData<bool> _ownTimerVisible{false};
    KelCommon::Core::ObservableData<bool> _ownDamageBarVisible{false};
    KelCommon::Core::ObservableData<std::string> _ownTimerCounter{std::string()};
    KelCommon::Core::ObservableData<float> _ownDamageBarProgress{1.0f};
    KelCommon::Core::ObservableData<std::string> _ownCustomerMessage{std::string()};
};

}  // namespace City::CustomerSystem
