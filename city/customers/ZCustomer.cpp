/*
 * Plays the customer's part of a ride as timed chains of steps, with the current one held in _ez.
 * Wait places the figure, Sit greets and walks to the car, and Seat follows with the jump and
 * reports "sit"; Leave runs the reaction and the walk-off and reports "left". The _leaving flag
 * shuts out the car's trigger during the jump and the drop-off. Steps hold the figure weakly and
 * do nothing once it is gone.
 */
#include "city/customers/ZCustomer.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "city/customers/CustomerPoint.h"
#include "city/customers/PickSystem.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Rotations.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "presentation/utils/Helpers.h"

namespace City::CustomerSystem {

using KelCommon::Core::EZ;

namespace {

// The heading from `from` towards `to` in the ground plane; empty when `to` is straight above or
// below (a figure never leans into its walk).
bool LevelHeading(const glm::vec3& from, const glm::vec3& to, glm::quat& heading) {
    glm::vec3 direction = to - from;
    direction.y = 0.0f;
    // The limit is on the squared length, so it means 0.0001 units. The heading is left untouched
    // then, and Leave relies on that for its fallback.
    if (glm::dot(direction, direction) < 1e-8f) return false;
    heading = engine::LookRotation(direction);
    return true;
}

// Also accepts an untagged collider whose attached rigidbody belongs to a tagged object, such as a
// part of the car.
bool TaggedPlayer(const engine::Collider& collider) {
    if (collider.GetObject().CompareTag("Player")) return true;
    const engine::Rigidbody* body = collider.AttachedRigidbody();
    return body && body->GetObject().CompareTag("Player");
}

}  // namespace

ZCustomer::ZCustomer() {
    _properties.Add("Speed", _speed);
    _properties.Add("LookTarget", _lookTarget);
    _properties.Add("WinFx", _winFx);
    _properties.Add("LoseFx", _loseFx);
    _properties.Add("ArrowVisible", _arrowVisible);
}

void ZCustomer::OnAlive() {
    _anim = engine::WeakRef<engine::Animator>::To(GetObject().FindComponentInChildren<engine::Animator>());
    PickSystem* found = GetObject().FindComponentInParents<PickSystem>();
    if (found) {
        system = engine::WeakRef<PickSystem>::To(found);
        // Links both ways: the figure reports to the pick system, and the pick system can reach
        // the figure.
        found->customer = engine::WeakRef<ZCustomer>::To(this);
    } else {
        engine::Log::Error("ZCustomer on " + GetObject().Path() + ": no PickSystem on it or above it");
    }
    // Comes after the lookups; the figure stays hidden until Wait, Sit or Leave shows it.
    GetObject().SetActive(false);
}

void ZCustomer::OnFirstFrame() {
    if (Car::IPlayerCity* car = _car.Instance()) _lookTarget.SetValue(car->Transform());
}

void ZCustomer::CrossFade(std::string_view state, float duration) const {
    if (engine::Animator* animator = _anim.Get()) animator->CrossFade(state, duration);
}

// Walks along the current facing, so any turn has to be made first. At the fallback speed of 5, a
// frame of 0.02 seconds moves it 0.1 units.
void ZCustomer::StepForward() {
    const PickSystem* pickSystem = system.Get();
    const float speed = pickSystem ? pickSystem->walkSpeed : 5.0f;
    engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + transform.Forward() * (GetTime().DeltaTime() * speed));
}

// The share t applies to the rotation of this moment, not to the one at the start of the walk: a
// figure 90 degrees off at t = 0.5 turns 45 degrees in that one frame. At t = 1 it faces the point
// fully.
void ZCustomer::TurnTowards(const glm::vec3& point, float t) {
    engine::Transform& transform = GetTransform();
    glm::quat heading;
    if (LevelHeading(transform.Position(), point, heading))
        transform.SetRotation(engine::Slerp(transform.Rotation(), heading, t));
}

void ZCustomer::HandCameraBack() const {
    Car::IPlayerCity* car = _car.Instance();
    if (!car) return;
    _camera.Try([car](::Core::View::ICamera& camera) { camera.SetState(car->Camera()); });
}

void ZCustomer::Tell(std::string_view command) const {
    if (PickSystem* pickSystem = system.Get()) pickSystem->Signal(std::string(command));
}

void ZCustomer::CompleteSequence() {
    // Completing a walk starts the jump, a chain of its own: complete that as well.
    while (_ez) {
        // Keeps the chain alive while it runs: its last step may put a new chain into _ez and so
        // drop the other reference.
        const std::shared_ptr<EZ::EZQueue> running = _ez;
        running->Forward();
        // An unchanged _ez means nothing followed, and clearing it ends the loop. Called during
        // the walk in Sit, the first round runs Seat, which stores the jump; the second completes
        // the jump, sends "sit" and clears _ez.
        if (_ez == running) _ez.reset();
    }
}

void ZCustomer::Wait(const CustomerPoint& target) {
    // A walk-off cut short by a new pick-up must not hide the customer at the new point later.
    if (_ez) {
        // Killed rather than forwarded, since the remaining steps would also report the end of a
        // ride.
        _ez->Kill();
        _ez.reset();
    }
    // The killed chain can no longer clear this itself, and while it is set the car's trigger is
    // ignored.
    _leaving = false;
    // Placed first, so that its trigger never appears for a moment where it stood before.
    const engine::Transform& point = target.GetTransform();
    GetTransform().SetPositionAndRotation(point.Position(), point.Rotation());
    GetObject().SetActive(true);
    _arrowVisible.SetValue(true);
    _speed.SetValue(0.0f);
}

void ZCustomer::Sit() {
    // Finishes an earlier sequence first, so that its last steps cannot hide the figure in the
    // middle of this one.
    CompleteSequence();
    GetObject().SetActive(true);
    Car::IPlayerCity* car = _car.Instance();
    _carTransform = car ? car->Transform() : TransformRef();
    _arrowVisible.SetValue(false);
    _speed.SetValue(1.0f);
    CrossFade("Greeting", kFade);

    auto self = engine::WeakRef<ZCustomer>::To(this);
    // Greeting and walk take 1.5 + 5 seconds and the jump another 0.5, so "sit" comes after about
    // 7 seconds unless the car's trigger cuts the first part short.
    _ez = EZ::Spawn(GetObject());
    _ez->Delay(kGreetingSeconds)
        ->Call([self] {
            if (ZCustomer* customer = self.Get()) customer->CrossFade("Walk", kFade);
        })
        ->Tween(kWalkSeconds,
                [self](float t) {
                    ZCustomer* customer = self.Get();
                    if (!customer) return;
                    // The car's position is read anew at each step, so the figure follows a car
                    // that moves.
                    if (const engine::Transform* carTransform = customer->_carTransform.Get())
                        customer->TurnTowards(carTransform->Position(), t);
                    customer->StepForward();
                })
        ->Call([self] {
            // Seat replaces _ez from within this chain's last step, the case CompleteSequence
            // checks for.
            if (ZCustomer* customer = self.Get()) customer->Seat();
        });
}

void ZCustomer::Seat() {
    HandCameraBack();
    _speed.SetValue(0.0f);
    CrossFade("Seat", kFade);
    const glm::vec3 start = GetTransform().Position();
    // Keeps the car's trigger from forwarding the jump, which brings the figure right up to the
    // car.
    _leaving = true;
    auto self = engine::WeakRef<ZCustomer>::To(this);
    _ez = EZ::Spawn(GetObject());
    _ez->Tween(kJumpSeconds,
               [self, start](float t) {
                   ZCustomer* customer = self.Get();
                   if (!customer) return;
                   const engine::Transform* carTransform = customer->_carTransform.Get();
                   // The start is fixed but the end is read at each step, so the jump lands in a
                   // moving car. Without a car the figure hops on the spot.
                   const glm::vec3 end = carTransform ? carTransform->Position() : start;
                   customer->GetTransform().SetPosition(
                       KelCommon::Utils::Helpers::LerpParab(start, end, EZ::CubicInOut(t), kJumpHeight));
               })
        ->Call([self] {
            ZCustomer* customer = self.Get();
            if (!customer) return;
            customer->_leaving = false;
            engine::PlayEffect(customer->GetWorld(), "door");
            customer->Tell("sit");
            customer->GetObject().SetActive(false);
        });
}

void ZCustomer::Leave(const CustomerPoint& target, bool win, int32_t moneyAmount) {
    CompleteSequence();
    // Set after CompleteSequence, because the end of a jump completed there clears the flag.
    _leaving = true;
    GetObject().SetActive(true);
    Car::IPlayerCity* car = _car.Instance();
    _carTransform = car ? car->Transform() : TransformRef();
    _speed.SetValue(1.0f);

    engine::Transform& transform = GetTransform();
    const glm::vec3 targetPosition = target.GetTransform().Position();
    if (const engine::Transform* carTransform = _carTransform.Get()) {
        const float localX = carTransform->InverseTransformPoint(targetPosition).x;
        // Picks the side of the car on which the drop point lies: a local x of -3 gives -1, so the
        // figure appears 2 units to the left. At exactly 0 it stands at the car's own position,
        // has no heading towards it and keeps its rotation.
        const float side = localX > 0.0f ? 1.0f : (localX < 0.0f ? -1.0f : 0.0f);
        transform.SetPosition(carTransform->Position() + carTransform->Right() * (side * kSideDistance));
        glm::quat facing;
        if (LevelHeading(transform.Position(), carTransform->Position(), facing))
            transform.SetRotation(facing);
    }
    CrossFade(win ? "Happy" : "Sad", kFade);
    engine::PlayEffect(GetWorld(), "dropoff");
    engine::Log::Info(win ? "win" : "lose");
    (win ? _winFx : _loseFx).SetValue(true);
    // Worked out now but applied after the reaction, during which the figure faces the car. If the
    // target gives no level heading, it walks the way it already faces.
    glm::quat walk = transform.Rotation();
    LevelHeading(transform.Position(), targetPosition, walk);

    auto self = engine::WeakRef<ZCustomer>::To(this);
    _ez = EZ::Spawn(GetObject());
    _ez->Delay(kReactionSeconds)
        ->Call([self, walk, moneyAmount] {
            ZCustomer* customer = self.Get();
            if (!customer) return;
            // Only shows the amount; Grade's payment step hands the fare to the balance before it
            // calls Leave.
            if (Car::IPlayerCity* payer = customer->_car.Instance()) {
                payer->ShowLabel(moneyAmount);
                engine::PlayEffect(customer->GetWorld(), "fare");
                const TransformRef own = TransformRef::To(&customer->GetTransform());
                const TransformRef carTransform = payer->Transform();
                customer->_animService.Try([&](Animation::IAnimationService& service) {
                    service.AnimateObject1(own, carTransform, moneyAmount);
                });
            }
            customer->GetTransform().SetRotation(walk);
            customer->CrossFade("Walk", kLastWalkFade);
        })
        ->Tween(kWalkOffSeconds,
                [self](float) {
                    // No turning here: the walk-off goes straight along the heading set just
                    // before, wherever the car moves.
                    if (ZCustomer* customer = self.Get()) customer->StepForward();
                })
        ->Call([self] {
            ZCustomer* customer = self.Get();
            if (!customer) return;
            customer->_leaving = false;
            customer->HandCameraBack();
            customer->_speed.SetValue(0.0f);
            customer->GetObject().SetActive(false);
            // Sent last, after hiding: if the answer is a new Wait, the figure it shows must not
            // be hidden again by this chain.
            customer->Tell("left");
        });
}

void ZCustomer::Signal(const KelCommon::Controls::SignalTrigger& signal) {
    if (_leaving) return;
    const engine::Collider* other = signal.other.Get();
    if (!other || !TaggedPlayer(*other)) return;
    // One Forward ends the greeting and the walk and starts the jump, which then plays at its
    // normal pace, unlike in CompleteSequence. Without a chain, as when merely waiting, nothing
    // happens.
    if (_ez) _ez->Forward();
}

}  // namespace City::CustomerSystem
