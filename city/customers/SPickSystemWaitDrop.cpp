/*
 * Carries a ride from the moment the customer is aboard until the fare is paid. Enter turns one
 * live point into the drop point and starts a looping chain that drives Tick, which watches the
 * clock or the damage according to the mode. A visit to the current target leads to Grade, which
 * fixes the result and the fare and starts a second, delayed chain for the payment. That chain
 * ends in the text signal "left", sent by the customer or directly, and "left" moves on to the
 * next pick-up. Exit forwards both chains before it resets the display.
 */
#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "city/customers/CustomerPoint.h"
#include "city/customers/PickRules.h"
#include "city/customers/PickSystemStates.h"
#include "city/customers/ZCustomer.h"
#include "core/text/Format.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "presentation/utils/Helpers.h"

namespace City::CustomerSystem {

using KelCommon::Core::EZ;

void SPickSystemWaitDrop::Enter() {
    PickSystem& system = Context();
    if (Car::IPlayerCity* car = _car.Instance()) car->PassengerVisible().SetValue(true);
    system.HideAllPoints();
    // The baseline for Safe mode: Tick and Grade both measure damage against this reading.
    startHealth = Health();

    const std::vector<CustomerPoint*> points = system.LivePoints();
    std::vector<glm::vec3> positions;
    // The size of the list stands for "not found", in case the current target is not among the
    // live points.
    std::size_t pick = points.size();
    for (std::size_t i = 0; i < points.size(); ++i) {
        positions.push_back(points[i]->GetTransform().Position());
        // currentTarget still names the pick point here. It is overwritten with the drop point
        // further down, so this search has to come first.
        if (points[i] == system.currentTarget.Get()) pick = i;
    }
    bool farEnough = true;
    const std::optional<std::size_t> chosen = PickRules::ChooseDrop(
        positions, pick, system.minDistance, system.isTutorial, KelCommon::Utils::Helpers::Rnd(), &farEnough);
    if (!farEnough)
        engine::Log::Warning(
            KelCommon::Core::Format("PickSystem on {0}: no CustomerPoint lies {1} or more from the pick "
                                    "point; dropping at the farthest",
                                    system.GetObject().Path(), system.minDistance));
    if (chosen) {
        CustomerPoint& point = *points[*chosen];
        point.GetObject().SetActive(true);
        point.SetState(PickPointState::Drop);
        system.currentTarget = engine::WeakRef<CustomerPoint>::To(&point);
        if (Compass::ICompass* compass = _compass.Instance())
            compass->SetTarget(engine::WeakRef<engine::Transform>::To(&point.GetTransform()));
    }
    _timeout = system.timeout;
    system.CustomerMessage().SetValue(std::string(PickSystem::MessageFor(system.mode)));
    if (system.mode == CustomerMode::Safe) system.DamageBarVisible().SetValue(true);
    if (system.mode == CustomerMode::Time) system.TimerVisible().SetValue(true);

    // The state may be replaced while the chain still holds its tick: the tick asks first.
    auto self = engine::WeakRef<SPickSystemWaitDrop>::To(this);
    // The wait is queued behind the call, so a round is one tick and then a pause of kTickSeconds,
    // the same amount Tick takes off the clock.
    _ez = EZ::Spawn(system.GetObject())->Loop()->Call([self] {
        if (SPickSystemWaitDrop* state = self.Get()) state->Tick();
    });
    _ez->Delay(kTickSeconds);
}

void SPickSystemWaitDrop::Exit() {
    // Set before the chains are forwarded: without a customer the payment sends "left" straight
    // back to this state, which would otherwise start another state change during the exit.
    _exiting = true;
    if (_ez) _ez->Forward();
    // A ride ended between grading and payment is still paid, and its customer let go.
    if (_payment) _payment->Forward();
    PickSystem& system = Context();
    // Releases the lock that Grade sets.
    if (Car::IPlayerCity* car = _car.Instance()) car->SetLockInput(false);
    system.TimerVisible().SetValue(false);
    system.DamageBarVisible().SetValue(false);
    system.CustomerMessage().SetValue(std::string());
    system.HideAllPoints();
}

// Returns 0 when there is no garage. The baseline and the later readings both come through here,
// so they stay comparable.
float SPickSystemWaitDrop::Health() const {
    ::Core::Garage::IGarage* garage = _garage.Instance();
    return garage ? garage->Gear().Value() : 0.0f;
}

void SPickSystemWaitDrop::Tick() {
    if (_pause || _graded) return;
    const PickSystem& system = Context();
    // A remainder shorter than one tick becomes exactly 0, never negative. The clock runs in every
    // mode, but only Time mode acts on it.
    _timeout = std::clamp(_timeout - kTickSeconds, 0.0f, static_cast<float>(INT_MAX));
    auto fail = [this] {
        // Damage stays at its limit, or the clock at 0, on later ticks too; the flag lets TaskFail
        // through once. Failing does not leave this state.
        if (taskFailed) return;
        taskFailed = true;
        if (Car::IPlayerCity* car = _car.Instance()) car->TaskFail();
    };
    switch (system.mode) {
        case CustomerMode::Safe: {
            // The share is measured against maxDamage: at 0.25 the bar shows 0.75, and at 1 it is
            // empty and the task fails.
            const float damage = PickRules::DamageShare(Health(), startHealth, system.maxDamage);
            system.DamageBarProgress().SetValue(1.0f - damage);
            if (damage >= 1.0f) fail();
            break;
        }
        case CustomerMode::Time:
            system.TimerCounter().SetValue(PickRules::TimerText(_timeout));
            if (_timeout <= 0.0f) fail();
            break;
        case CustomerMode::None:
            break;
    }
}

void SPickSystemWaitDrop::Signal(const SignalVisitPoint& signal) {
    CustomerPoint* point = signal.point.Get();
    // Visits to other points do not count, and a second visit after grading must not change the
    // rating or pay again.
    if (_graded || !point || point != Context().currentTarget.Get()) return;
    Grade();
}

void SPickSystemWaitDrop::Grade() {
    PickSystem& system = Context();
    // Stays true in CustomerMode::None, where reaching the point is enough.
    bool result = true;
    if (system.mode == CustomerMode::Safe) {
        result = PickRules::SafeRideWon(Health(), startHealth, system.maxDamage);
    } else if (system.mode == CustomerMode::Time) {
        // Judged on rounded milliseconds, so a remainder that rounds to 0 is a loss even though
        // _timeout is still above 0.
        result = PickRules::RoundedMilliseconds(_timeout) > 0;
        system.TimerCounter().SetValue(PickRules::TimerText(_timeout));
    }
    if (::Core::Rating::IRating* rating = _rating.Instance())
        rating->Update(result ? system.ratingReward : -system.ratingPenalty);
    // Set before the tick chain is forwarded, so that any tick run from here on returns at once
    // and cannot fail a graded ride.
    _graded = true;
    if (_ez) _ez->Forward();
    if (Car::IPlayerCity* car = _car.Instance()) car->SetLockInput(true);

    const int32_t fare =
        PickRules::Fare(system.mode, result, system.rewardWin, system.rewardLose, system.rewardCommon);
    // The payment step captures weak references and plain values instead of this state, so it does
    // not depend on the state still being there.
    auto pickSystem = engine::WeakRef<PickSystem>::To(&system);
    auto target = system.currentTarget;
    _payment = EZ::Spawn(system.GetObject())->Delay(kPaymentDelay)->Call([pickSystem, target, result, fare] {
        if (Car::IPlayerCity* car = KelCommon::Core::ObservableService<Car::IPlayerCity>::Instance())
            car->PassengerVisible().SetValue(false);
        if (auto* balance =
                KelCommon::Core::ObservableService<KelCommon::Utils::Balance::IBalance>::Instance())
            balance->Receive(fare);
        PickSystem* owner = pickSystem.Get();
        ZCustomer* customer = owner ? owner->Customer() : nullptr;
        if (customer && target)
            customer->Leave(*target, result, fare);
        else if (owner)
            owner->Signal(std::string("left"));  // nobody to get out: the ride ends at once
    });
}

void SPickSystemWaitDrop::Signal(const std::string& signal) {
    if (_exiting) return;  // a payment completed on the way out changes nothing more
    if (signal == "left") {
        _rideCount.Try([](RideCounter::IRideCount& counter) { counter.Increase(); });
        // Fetched before ChangeState, which may replace this state and its members; afterwards
        // only the local pointer is used.
        Tutorial::ITutorial* tutorial = _tutorial.Instance();
        ChangeState<SPickSystemWaitPick>();
        if (tutorial)
            tutorial->Signal(Tutorial::TutorialSignal{Tutorial::TutorialEventType::CustomerDrop, {}});
    } else if (signal == "reset") {
        // A reset before payment has not yet hidden the passenger, so it is done here. No ride is
        // counted.
        if (Car::IPlayerCity* car = _car.Instance()) car->PassengerVisible().SetValue(false);
        ChangeState<SPickSystemWaitPick>();
    } else if (signal == "pause") {
        // Holds back Tick only; a visit to the drop point is still graded.
        _pause = true;
    } else if (signal == "unpause") {
        _pause = false;
    } else if (signal == "hold") {
        ChangeState<SPickSystemHold>();
    }
}

}  // namespace City::CustomerSystem
