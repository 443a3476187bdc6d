/*
 * Carries the ride loop from a cleared board to a boarded customer, and parks it on "hold". The
 * first state hides the points and moves straight on to the pick-up state, which chooses a point
 * and a ride kind, then waits for the car's visit and the customer's "sit" before the ride state
 * takes over. A held loop answers only "reset", which leads back to the first state. The choices
 * live in the pick system, so they outlast the state that made them.
 */
#include <optional>
#include <vector>

#include "city/customers/CustomerPoint.h"
#include "city/customers/PickRules.h"
#include "city/customers/PickSystemStates.h"
#include "city/customers/ZCustomer.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "presentation/utils/Helpers.h"

namespace City::CustomerSystem {

using KelCommon::Utils::Helpers::Rnd;

void SPickSystemInit::Enter() {
    Context().HideAllPoints();
    ChangeState<SPickSystemWaitPick>();
}

void SPickSystemWaitPick::Enter() {
    PickSystem& system = Context();
    system.HideAllPoints();
    const std::vector<CustomerPoint*> points = system.LivePoints();
    // `currentTarget` still names the last ride's point here, so it must be read before it is
    // overwritten below. If that point is gone, nothing matches and every point may be drawn.
    std::optional<std::size_t> previous;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (system.currentTarget.Get() == points[i]) previous = i;
    const std::optional<std::size_t> chosen =
        PickRules::ChoosePick(points.size(), previous, system.isTutorial, Rnd());
    if (!chosen) {
        engine::Log::Error("PickSystem on " + system.GetObject().Path() +
                           ": no CustomerPoint under it, so no customer can be picked up");
        return;
    }
    CustomerPoint& point = *points[*chosen];
    point.GetObject().SetActive(true);
    point.SetState(PickPointState::Pick);
    system.mode = PickRules::RollMode(Rnd().Value(), system.chanceTime, system.chanceSafe, system.chanceNone);
    system.currentTarget = engine::WeakRef<CustomerPoint>::To(&point);
    if (Compass::ICompass* compass = _compass.Instance())
        compass->SetTarget(engine::WeakRef<engine::Transform>::To(&point.GetTransform()));
    if (ZCustomer* customer = system.Customer()) customer->Wait(point);
}

void SPickSystemWaitPick::Exit() {
    // Unlocking here covers both ways out: a "hold" that comes while the customer is still walking
    // over would otherwise leave the player's input locked.
    if (Car::IPlayerCity* car = _car.Instance()) car->SetLockInput(false);
    Context().HideAllPoints();
}

void SPickSystemWaitPick::Signal(const SignalVisitPoint& signal) {
    PickSystem& system = Context();
    CustomerPoint* point = signal.point.Get();
    // Only the first visit to the chosen point counts; visits to other points or from a destroyed
    // one are dropped.
    if (_boarding || !point || point != system.currentTarget.Get()) return;
    _boarding = true;
    if (Car::IPlayerCity* car = _car.Instance()) car->SetLockInput(true);
    if (ZCustomer* customer = system.Customer())
        customer->Sit();
    else
        Signal(std::string("sit"));  // nobody to walk over: the ride starts at once
}

void SPickSystemWaitPick::Signal(const std::string& signal) {
    if (signal == "sit") {
        // Fetched before the state changes, so no member of this state is used afterwards. The
        // tutorial is told last, so whatever it sends back meets the ride state.
        Tutorial::ITutorial* tutorial = _tutorial.Instance();
        ChangeState<SPickSystemWaitDrop>();
        if (tutorial)
            tutorial->Signal(Tutorial::TutorialSignal{Tutorial::TutorialEventType::CustomerPick, {}});
    } else if (signal == "hold") {
        ChangeState<SPickSystemHold>();
    }
}

void SPickSystemHold::Enter() {
    Context().HideAllPoints();
}

void SPickSystemHold::Signal(const std::string& signal) {
    // Other commands, a second "hold" among them, leave the loop parked.
    if (signal == "reset") ChangeState<SPickSystemInit>();
}

}  // namespace City::CustomerSystem
