#pragma once

#include <memory>
#include <string>

#include "city/customers/PickSystem.h"
#include "core/fsm/Fsm.h"
#include "core/interfaces/IBalance.h"
#include "core/interfaces/ICompass.h"
#include "core/interfaces/IGarage.h"
#include "core/interfaces/IPlayerCity.h"
#include "core/interfaces/IRating.h"
#include "core/interfaces/IRideCount.h"
#include "core/interfaces/ITutorial.h"
#include "core/registry/ISignalHandler.h"
#include "core/registry/ObservableService.h"
#include "core/tasks/EZ.h"

namespace City::CustomerSystem {

using PickSystemFsm = KelCommon::Core::Fsm<PickSystem>;

// The first state: clears the board and starts the first pick-up.
class SPickSystemInit final : public PickSystemFsm::State {
public:
    void Enter() override;
};

// A customer waits at the pick point; the car comes, the customer boards and says "sit".
class SPickSystemWaitPick final : public PickSystemFsm::State,
                                  public virtual KelCommon::Core::ISignalHandler<SignalVisitPoint>,
                                  public virtual KelCommon::Core::ISignalHandler<std::string> {
public:
    void Enter() override;
    void Exit() override;
    void Signal(const SignalVisitPoint& signal) override;
    void Signal(const std::string& signal) override;

private:
    KelCommon::Core::ObservableService<Car::IPlayerCity> _car;
    KelCommon::Core::ObservableService<Tutorial::ITutorial> _tutorial;
    KelCommon::Core::ObservableService<Compass::ICompass> _compass;
    // The car may roll out of the point and back in while the customer walks over; the
    // customer starts boarding once.
    bool _boarding = false;
};

// The ride: the drop point is shown, the clock or the damage bar runs, and reaching the point
// grades the ride and pays 0.5 seconds later; the customer's "left" ends it.
class SPickSystemWaitDrop final : public PickSystemFsm::State,
                                  public virtual KelCommon::Core::ISignalHandler<SignalVisitPoint>,
                                  public virtual KelCommon::Core::ISignalHandler<std::string> {
public:
    static constexpr float kTickSeconds = 0.1f;
    static constexpr float kPaymentDelay = 0.5f;

    void Enter() override;
    void Exit() override;
    void Signal(const SignalVisitPoint& signal) override;
    void Signal(const std::string& signal) override;

    // Seconds left on the clock.
    float TimeLeft() const { return _timeout; }

private:
    void Tick();
    void Grade();
    float Health() const;

    KelCommon::Core::ObservableService<RideCounter::IRideCount> _rideCount;
    KelCommon::Core::ObservableService<::Core::Rating::IRating> _rating;
    KelCommon::Core::ObservableService<KelCommon::Utils::Balance::IBalance> _balance;
    KelCommon::Core::ObservableService<Car::IPlayerCity> _car;
    KelCommon::Core::ObservableService<::Core::Garage::IGarage> _garage;
    KelCommon::Core::ObservableService<Tutorial::ITutorial> _tutorial;
    KelCommon::Core::ObservableService<Compass::ICompass> _compass;
    std::shared_ptr<KelCommon::Core::EZ::EZQueue> _ez;
    float _timeout = 0.0f;
    bool _pause = false;
    float startHealth = 0.0f;
    bool taskFailed = false;
    // Once graded, the ride is decided: a second touch of the point pays nothing more, and the
    // countdown's last tick can no longer fail it.
    bool _graded = false;
    std::shared_ptr<KelCommon::Core::EZ::EZQueue> _payment;
    bool _exiting = false;
};

// The tutorial holds the ride loop while it points elsewhere; "reset" starts it again.
class SPickSystemHold final : public PickSystemFsm::State,
                              public virtual KelCommon::Core::ISignalHandler<std::string> {
public:
    void Enter() override;
    void Signal(const std::string& signal) override;
};

}  // namespace City::CustomerSystem
