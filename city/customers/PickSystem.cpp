/*
 * Holds the settings and shared state of the ride loop and passes commands and visits to its state
 * machine. On coming alive it mends its numbers and registers itself as a service; the machine is
 * built on the first frame. From then on the states do the work, reading the live points, the
 * target and the ride kind from here. What the player sees goes through observables taken from the
 * city interface, or from the system's own set when the interface gives none.
 */
#include "city/customers/PickSystem.h"

#include <cmath>

#include "city/customers/CustomerPoint.h"
#include "city/customers/PickSystemStates.h"
#include "city/customers/ZCustomer.h"
#include "core/text/Format.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

namespace City::CustomerSystem {

using KelCommon::Core::ObservableData;
using KelCommon::Core::ObservableService;

// The table is given functions rather than observables, because the interface that supplies them
// may register after this constructor has run.
PickSystem::PickSystem() {
    _properties.AddPassThrough<bool>("TimerVisible", [this] { return TimerVisible(); });
    _properties.AddPassThrough<bool>("DamageBarVisible", [this] { return DamageBarVisible(); });
    _properties.AddPassThrough<std::string>("TimerCounter", [this] { return TimerCounter(); });
    _properties.AddPassThrough<float>("DamageBarProgress", [this] { return DamageBarProgress(); });
    _properties.AddPassThrough<std::string>("CustomerMessage", [this] { return CustomerMessage(); });
}

PickSystem::~PickSystem() = default;

void PickSystem::OnAlive() {
    // Done before registering, so whoever reaches the system through the service finds the mended
    // numbers.
    CheckTuning();
    ObservableService<IPickSystem>::Register(this);
}

void PickSystem::OnFirstFrame() {
    if (!customer)
        engine::Log::Error("PickSystem on " + GetObject().Path() +
                           ": no ZCustomer under it; rides go on without a customer figure");
    // Built here rather than in OnAlive, to give the points and the customer time to enter
    // themselves before the first pick. Until then FSM is null, so the methods that signal it
    // check first.
    FSM = std::make_unique<PickSystemFsm>(*this, std::make_unique<SPickSystemInit>(), false);
}

void PickSystem::OnDestroyed() {
    ObservableService<IPickSystem>::Release(this);
}

// A broken number from the scene would stall the clock, divide by zero in the damage watch or
// make every drop point too close: say which and keep the default.
void PickSystem::CheckTuning() {
    auto check = [this](const char* name, float& value, float fallback, bool positive) {
        // NaN compares false with everything, so the finite test is what catches it. Zero is
        // refused only where `positive` is set: a `minDistance` of 0 stays, a `maxDamage` of 0
        // becomes 10.
        const bool bad = !std::isfinite(value) || value < 0.0f || (positive && value == 0.0f);
        if (!bad) return;
        engine::Log::Error(KelCommon::Core::Format(
            "PickSystem on {0}: {1} must be a {2} number, not {3}; using {4}", GetObject().Path(), name,
            positive ? "positive" : "non-negative", value, fallback));
        value = fallback;
    };
    check("walkSpeed", walkSpeed, 5.0f, false);
    check("minDistance", minDistance, 1.0f, false);
    check("timeout", timeout, 30.0f, false);
    check("maxDamage", maxDamage, 10.0f, true);
}

void PickSystem::Init() {
    // The hold state answers "reset" by starting over from the first state; the state that waits
    // for a pick-up ignores it.
    if (FSM) FSM->Signal(std::string("reset"));
}

void PickSystem::Pause() {
    paused = true;
    if (FSM) FSM->Signal(std::string("hold"));
}

void PickSystem::Unpause() {
    // Without a pause before it the call does nothing, so a stray one sends no "reset". After a
    // pause the loop starts with a new pick-up and does not resume the old one.
    if (!paused) return;
    paused = false;
    Init();
}

void PickSystem::AddPickPoint(CustomerPoint& point) {
    // The order of entry matters: a tutorial level picks up at the first live point.
    pickPoints.push_back(engine::WeakRef<CustomerPoint>::To(&point));
}

// Destroyed points are skipped but stay in `pickPoints`, so an index into this result holds for
// this one list and must not be used on `pickPoints` or on a later call's result.
std::vector<CustomerPoint*> PickSystem::LivePoints() const {
    std::vector<CustomerPoint*> points;
    for (const auto& point : pickPoints)
        if (CustomerPoint* live = point.Get()) points.push_back(live);
    return points;
}

void PickSystem::HideAllPoints() const {
    for (CustomerPoint* point : LivePoints()) point->GetObject().SetActive(false);
}

std::string_view PickSystem::MessageFor(CustomerMode kind) {
    switch (kind) {
        case CustomerMode::Time:
            return messageTime;
        case CustomerMode::Safe:
            return messageSafe;
        case CustomerMode::None:
            break;
    }
    return messageNone;
}

void PickSystem::OnSignal(const KelCommon::Core::AnySignal& signal) {
    const auto* command = signal.As<std::string>();
    // Only text is checked against the command set, and a command it refuses goes no further.
    // Other signals, such as a point's visit report, pass straight to the states.
    if (command && !kPickSystemCommands.Accept(*command, GetObject().Path())) return;
    if (FSM) FSM->OnSignal(signal);
}

namespace {

// The interface's observable when it has one to give, else `own`.
template <typename T>
ObservableData<T> FromCanvas(const UI::ICityUI* canvas, ObservableData<T> (UI::ICityUI::*read)() const,
                             const ObservableData<T>& own) {
    // Own values serve both when no interface is registered and when it hands back an empty
    // observable. The choice is made on each call, so the answer can change once an interface
    // registers.
    if (canvas)
        if (ObservableData<T> observable = (canvas->*read)()) return observable;
    return own;
}

}  // namespace

ObservableData<bool> PickSystem::TimerVisible() const {
    return FromCanvas(_canvas.Instance(), &UI::ICityUI::TimerVisible, _ownTimerVisible);
}

ObservableData<bool> PickSystem::DamageBarVisible() const {
    return FromCanvas(_canvas.Instance(), &UI::ICityUI::DamageBarVisible, _ownDamageBarVisible);
}

ObservableData<std::string> PickSystem::TimerCounter() const {
    return FromCanvas(_canvas.Instance(), &UI::ICityUI::TimerCounter, _ownTimerCounter);
}

ObservableData<float> PickSystem::DamageBarProgress() const {
    return FromCanvas(_canvas.Instance(), &UI::ICityUI::DamageBarProgress, _ownDamageBarProgress);
}

ObservableData<std::string> PickSystem::CustomerMessage() const {
    return FromCanvas(_canvas.Instance(), &UI::ICityUI::CustomerMessage, _ownCustomerMessage);
}

}  // namespace City::CustomerSystem
