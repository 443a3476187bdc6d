/*
 * Holds the last stick state and turns it, on request, into throttle and steering, which
 * WheelVehicle reads in its physics step. Collisions pass through ImpactFilter first; a new impact
 * then leads to effects, a knock signal, or rating and health costs through registered services,
 * which may be absent. OnPhysicsStep keeps the filter's contacts fresh, so a car resting against a
 * wall does not crash again. Two wall-clock stamps pace the passenger effects, and the fare label
 * runs on two animations that RestLabel stops together.
 */
#include "city/car/ModelPlayerCar.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "core/interfaces/IKnockable.h"
#include "core/signals/SignalVisit.h"
#include "core/text/Format.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/Vibration.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ScenePhysics.h"
#include "engine/scene/LayerTable.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace City::Car {

using KelCommon::Controls::JoystickEvent;
using KelCommon::Controls::JoystickState;
using KelCommon::Core::EZ;
using KelCommon::Core::ObservableData;

namespace {

constexpr float kLabelRise = 3.0f;
constexpr float kLabelRiseSeconds = 2.0f;
constexpr float kLabelFadeSeconds = 5.0f;
constexpr double kTicksPerSecond = 1e7;

// A duration in wall-clock ticks; a bad or absurd one (NaN, negative, beyond a century) is none.
int64_t Ticks(double seconds) {
    // The negated test is what catches NaN, for which every comparison is false. The cap gives at
    // most 3.2e16 ticks, far inside int64_t, so adding the result to the current time cannot
    // overflow.
    if (!(seconds > 0.0)) return 0;
    return static_cast<int64_t>(std::min(seconds, 3.2e9) * kTicksPerSecond);
}

float Finite(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

float ClampedX(const JoystickState& input) {
    return std::clamp(input.value.x, -1.0f, 1.0f);
}

}  // namespace

ModelPlayerCar::ModelPlayerCar() {
    // These two are looked up through a function because what they return can change:
    // SetPassengerVisible replaces the whole observable, and Health depends on the garage
    // registered at that moment. The four below stay the same members for the car's life.
    _properties.AddPassThrough<bool>("PassengerVisible", [this] { return passengerVisible; });
    _properties.AddPassThrough<float>("Health", [this] { return Health(); });
    _properties.Add("Drift", Drift);
    _properties.Add("Fog", Fog);
    _properties.Add("SafeFx", SafeFx);
    _properties.Add("BoredFx", BoredFx);
}

void ModelPlayerCar::OnAlive() {
    _rb = engine::WeakRef<engine::Rigidbody>::To(GetObject().FindComponent<engine::Rigidbody>());
    if (!_rb)
        engine::Log::Error("ModelPlayerCar on \"" + GetObject().Name() +
                           "\": no Rigidbody on the car object");
    KelCommon::Core::ObservableService<IPlayerCity>::Register(this);
    if (engine::Label* label = moneyText.Get()) {
        // The resting look has to be read before any fare is shown; RestLabel restores exactly
        // these values.
        _labelRestPosition = label->GetTransform().LocalPosition();
        _labelRestColor = label->color;
        label->GetObject().SetActive(false);
    }
}

void ModelPlayerCar::OnDestroyed() {
    KelCommon::Core::ObservableService<IPlayerCity>::Release(this);
}

engine::WeakRef<engine::Transform> ModelPlayerCar::Transform() const {
    return engine::WeakRef<engine::Transform>::To(&const_cast<ModelPlayerCar*>(this)->GetTransform());
}

void ModelPlayerCar::SetPassengerVisible(ObservableData<bool> observable) {
    passengerVisible = std::move(observable);
}

void ModelPlayerCar::Signal(const JoystickState& state) {
    // A stick value that is not a number would spread into the body's velocity: read it as centred.
    JoystickState clean = state;
    clean.value = {Finite(state.value.x), Finite(state.value.y)};
    // Fog follows the size of the sideways deflection, left or right alike, and is not clamped
    // here as the driving values are.
    Fog.SetValue(std::abs(clean.value.x));
    Input = clean;
}

// Zero is also what makes WheelVehicle slow the car and burn no fuel, so locking the input brings
// a moving car to rest instead of letting it roll on.
float ModelPlayerCar::Throttle() const {
    if (lockInput || Input.action == JoystickEvent::Release) return 0.0f;
    const float x = ClampedX(Input);
    // Straight ahead gives 1, half deflection 0.925 and full deflection 0.7; in reverse these
    // become -0.5, -0.4625 and -0.35.
    const float power = 1.0f - 0.3f * x * x;
    return reverseZone > Input.value.y ? -0.5f * power : power;
}

// The cube keeps the sign: 0.5 gives 0.125, and -1 gives -1. Unlike Throttle it ignores the lock
// and the release, so the wheels still follow the last stick position.
float ModelPlayerCar::Steer() const {
    const float x = ClampedX(Input);
    return x * x * x;
}

ObservableData<float> ModelPlayerCar::Health() const {
    Core::Garage::IGarage* garage = _vehicle.Instance();
    return garage ? garage->GearProgress() : ObservableData<float>(nullptr);
}

void ModelPlayerCar::ApplyDamage(float amount) {
    engine::Vibration::Pop();
    Core::Garage::IGarage* garage = _vehicle.Instance();
    if (!garage) {
        engine::Log::Error("ModelPlayerCar: no garage model to take the damage");
        return;
    }
    // The damage comes off Gear, while Health reads GearProgress, so `amount` counts in the units
    // of Gear.
    ObservableData<float> gear = garage->Gear();
    gear.SetValue(gear.Value() - amount);
}

void ModelPlayerCar::Respawn() {
    ICity* city = _city.Instance();
    engine::Transform* spawn = city ? city->SpawnPoint().Get() : nullptr;
    if (!spawn) {
        engine::Log::Error(city ? "ModelPlayerCar: the city has no spawn point; the car stays where it is"
                                : "ModelPlayerCar: no city is registered; the car stays where it is");
        return;
    }
    GetTransform().SetPosition(spawn->Position());
    GetTransform().SetRotation(spawn->Rotation());
    // A car put back at the start must not carry the speed and spin it had before, or it would
    // drive off on its own (or into the first wall) as soon as it lands.
    if (engine::Rigidbody* body = _rb.Get()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
}

void ModelPlayerCar::TaskFail() {
    BoredFx.SetValue(true);
}

// Raises SafeFx after each full cooldown of undisturbed driving with a passenger. With 5 s, a ride
// that starts at 0 raises it at about 5 and 10; a stop, or an empty car, starts the wait again.
void ModelPlayerCar::OnFrame() {
    const int64_t now = GetTime().LocalTicks();
    const engine::Rigidbody* body = _rb.Get();
    const bool moving = body && glm::length(body->Velocity()) >= 0.1f;
    // The first test asks whether there is an observable at all, since SetPassengerVisible may
    // have installed an empty one; only then is its value read.
    if (passengerVisible && passengerVisible.Value() && moving) {
        if (safeCooldown > now) return;
        safeCooldown = now + Ticks(safeFxCooldown);
        SafeFx.SetValue(true);
    } else {
        safeCooldown = now + Ticks(safeFxCooldown);
    }
}

// Collisions are reported only when a touch begins, so the physics world is asked here, at each
// step, which remembered pairs still touch. A collider without a physics counterpart counts as
// apart, and its contact then expires.
void ModelPlayerCar::OnPhysicsStep() {
    if (_impacts.Remembered() == 0) return;
    const engine::PhysicsWorld& physics = engine::ScenePhysics::For(GetWorld()).GetPhysicsWorld();
    _impacts.Update(GetTime().GameTime(), [&physics](engine::Collider& mine, engine::Collider& theirs) {
        const engine::PhysicsCollider* a = mine.GetPhysicsCollider();
        const engine::PhysicsCollider* b = theirs.GetPhysicsCollider();
        return a && b && physics.AreTouching(*a, *b);
    });
}

void ModelPlayerCar::OnCollision(const engine::Collision& collision) {
    engine::SceneObject* other = collision.Object();
    if (!other || collision.contacts.empty()) return;
    const engine::ContactPoint& contact = collision.contacts.front();
    const float speed = glm::length(collision.relativeVelocity);
    // Asked once and kept for both cases below: the call also records the contact, so a second
    // slow query for the same collision would answer false.
    const bool impact =
        _impacts.IsNewImpact(contact.thisCollider, collision.collider, GetTime().GameTime(), speed);

    // The search goes up the parents, so hitting one part of a knockable object finds the handler
    // on its root.
    IKnockable* knockable = other->FindComponentInParents<IKnockable>();
    if (knockable && impact) {
        PlayHit(contact.point);
        ShowInjure();
        engine::PlayEffect(GetWorld(), "knock");
        SignalKnockover signal{this, _rb.Get(), contact};
        knockable->Signal(signal);
    }

    // A negative index means the layer table has no such layer, and then nothing counts as a wall.
    const int environment = GetWorld().Layers().NameToLayer("Environment");
    if (environment >= 0 && other->Layer() == environment) {
        // The push back keeps the car off the wall whether or not the touch is a new crash.
        if (engine::Rigidbody* body = _rb.Get()) {
            // Away from the surface and upward in equal measure, growing with speed: a normal of
            // (1, 0, 0) at 5 m/s gives (5, 5, 0). Applied at the contact point, it can also turn
            // the car.
            const glm::vec3 push = (contact.normal + glm::vec3(0.0f, 1.0f, 0.0f)) * speed;
            body->AddForceAtPosition(push, contact.point);
        }
        if (!impact) return;
        // From here on a wall costs something, once per impact. The sound's volume is a tenth of
        // the speed within limits: 5 m/s gives 0.5, 2 m/s is raised to 0.3, and a speed that is
        // not finite plays at full volume. A missing rating model is logged, but the damage is
        // still applied.
        PlayHit(contact.point);
        ShowInjure();
        // A scrape sounds softer than a crash head-on.
        engine::PlayEffect(GetWorld(), "crash",
                           std::isfinite(speed) ? std::clamp(speed / 10.0f, 0.3f, 1.0f) : 1.0f);
        if (Core::Rating::IRating* rating = _rating.Instance())
            rating->Update(-wallCollisionPenalty);
        else
            engine::Log::Error("ModelPlayerCar: no rating model for the wall hit");
        ApplyDamage(collisionDamage);
    }
}

void ModelPlayerCar::OnTriggerEnter(engine::Collider& other) {
    if (!other.IsTrigger()) return;
    KelCommon::Core::IModel* model = other.GetObject().FindComponent<KelCommon::Core::IModel>();
    // Both sides are compared as IModel pointers, because the car has several bases and their
    // addresses may differ. It keeps a trigger on the car's own object from announcing a visit to
    // the car itself.
    if (!model || model == static_cast<KelCommon::Core::IModel*>(this)) return;
    model->Signal(SignalVisit{});
}

void ModelPlayerCar::PlayHit(const glm::vec3& point) {
    engine::ParticleSystem* effect = hit.Get();
    if (!effect) return;
    // One effect serves all hits, so a new hit moves it to the new point before playing.
    effect->GetTransform().SetPosition(point);
    effect->Play();
}

void ModelPlayerCar::ShowInjure() {
    const int64_t now = GetTime().LocalTicks();
    // Set ahead of the early return, so even a hit that shows nothing makes the passenger wait a
    // full cooldown before feeling safe again.
    safeCooldown = now + Ticks(safeFxCooldown);
    if (injureCooldown > now) return;
    engine::ParticleSystem* effect = injure.Get();
    // Blocks a restart while the effect still runs: with a duration of 2 s, a hit 1 s later is
    // skipped. Without an effect the wait is zero. It also starts when no passenger is aboard.
    injureCooldown = now + Ticks(effect ? effect->duration : 0.0);
    if (effect && passengerVisible && passengerVisible.Value()) effect->Play();
}

void ModelPlayerCar::ShowLabel(int32_t amount) {
    engine::Label* label = moneyText.Get();
    if (!label) {
        engine::Log::Warning("ModelPlayerCar: no money label to show +" + std::to_string(amount));
        return;
    }
    // A fare paid while the last one still floats starts from the resting place, not from
    // wherever the running rise and fade had taken the label.
    RestLabel();
    label->GetObject().SetActive(true);
    label->SetText(KelCommon::Core::Format("+{0}", amount));
    engine::Transform& transform = label->GetTransform();
    _labelRise = engine::Tweens::MoveY(transform, transform.Position().y + kLabelRise, kLabelRiseSeconds);
    // The animation steps run on later frames, when the label or the car may be gone, so they hold
    // weak references and check them each time.
    auto weakLabel = engine::WeakRef<engine::Label>::To(label);
    auto self = engine::WeakRef<ModelPlayerCar>::To(this);
    _labelFade = EZ::Spawn(GetObject())
                     ->Tween(kLabelFadeSeconds,
                             // From the colour it was shown in, not from the last tick's: eased
                             // from its own output the fade would be over in half a second, and
                             // sooner the faster the frames come.
                             [weakLabel, from = label->color](float t) {
                                 engine::Label* shown = weakLabel.Get();
                                 if (!shown) return;
                                 // Fades towards white and transparent together: at t = 0.5 a red
                                 // of 0.2 reads 0.6 and an alpha of 1 reads 0.5.
                                 shown->color = {from.r + (1.0f - from.r) * t, from.g + (1.0f - from.g) * t,
                                                 from.b + (1.0f - from.b) * t, from.a * (1.0f - t)};
                             })
                     ->Call([self] {
                         ModelPlayerCar* car = self.Get();
                         if (!car) return;
                         car->_labelFade.reset();  // this chain is ending: nothing left to stop
                         car->RestLabel();
                     });
}

// Serves both as the clean start of a new label and as the end of an old one, and may be called
// with nothing running. Both animations are stopped before the pose and colour are restored, or a
// later tick would overwrite them. They are stopped even when the label itself is gone.
void ModelPlayerCar::RestLabel() {
    if (_labelFade) {
        _labelFade->Kill();
        _labelFade.reset();
    }
    if (engine::Tween* rise = _labelRise.Get()) rise->Kill();
    _labelRise = nullptr;
    engine::Label* label = moneyText.Get();
    if (!label) return;
    label->GetObject().SetActive(false);
    label->GetTransform().SetLocalPosition(_labelRestPosition);
    label->color = _labelRestColor;
}

}  // namespace City::Car
