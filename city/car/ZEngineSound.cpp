/*
 * Plays one hum voice for the car and reshapes its rate and volume every frame. Enabling starts
 * the voice at the idle note, each frame moves the current note part of the way to the one worked
 * out from throttle and speed, and disabling stops it. The voice id doubles as the on/off state:
 * at zero the frame step does nothing.
 */
#include "city/car/ZEngineSound.h"

#include <algorithm>
#include <cmath>

#include "city/car/ModelPlayerCar.h"
#include "city/car/WheelVehicle.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace City::Car {

namespace {
// How quickly the note follows the car: about a tenth of a second, so gear-like jumps of the
// stick do not click.
constexpr float kFollowRate = 10.0f;
}  // namespace

ZEngineSound::Note ZEngineSound::NoteFor(float throttle, float speedFraction) const {
    const float push = std::clamp(std::abs(throttle), 0.0f, 1.0f);
    const float speed = std::clamp(speedFraction, 0.0f, 1.0f);
    // Speed carries most of the pitch; an open throttle adds a little even at a standstill.
    const float rise = std::min(1.0f, 0.8f * speed + 0.2f * push);
    // At full throttle and half speed the rise is 0.8 * 0.5 + 0.2 = 0.6, so the default rate is
    // 0.7 + 1.4 * 0.6 = 1.54. Volume follows the larger input and is already full here.
    return {idleRate + (topRate - idleRate) * rise,
            idleVolume + (fullVolume - idleVolume) * std::max(push, speed)};
}

void ZEngineSound::OnAlive() {
    _car = engine::WeakRef<ModelPlayerCar>::To(GetObject().FindComponent<ModelPlayerCar>());
    _vehicle = engine::WeakRef<WheelVehicle>::To(GetObject().FindComponent<WheelVehicle>());
}

void ZEngineSound::OnEnabled() {
    engine::AudioSystem* audio = engine::AudioSystem::Of(GetWorld());
    if (!audio || _voice) return;
    _note = NoteFor(0, 0);
    _voice = audio->GetMixer().Play(audio->Clip("engine"), _note.volume, true);
    audio->GetMixer().SetRate(_voice, _note.rate);
}

void ZEngineSound::OnDisabled() {
    if (engine::AudioSystem* audio = engine::AudioSystem::Of(GetWorld()); audio && _voice)
        audio->GetMixer().Stop(_voice);
    // Cleared even when the audio system is gone, so the next enabling can start a voice.
    _voice = 0;
}

void ZEngineSound::OnFrame() {
    engine::AudioSystem* audio = engine::AudioSystem::Of(GetWorld());
    if (!audio || !_voice) return;
    const ModelPlayerCar* car = _car.Get();
    const WheelVehicle* vehicle = _vehicle.Get();
    const engine::Rigidbody* body = car ? car->_rb.Get() : nullptr;
    const float limit = vehicle && vehicle->speedLimit > 0 ? vehicle->speedLimit : 20.0f;
    const float speed = body ? glm::length(body->Velocity()) : 0.0f;
    const Note target = NoteFor(car ? car->Throttle() : 0.0f, std::isfinite(speed) ? speed / limit : 0.0f);
    // The cap at 1 stops a slow frame from overshooting: 0.05 s moves half the way, while 0.2 s
    // would give 2 and lands on the target instead.
    const float follow = std::min(1.0f, kFollowRate * float(GetWorld().GetTime().UnscaledDeltaTime()));
    _note.rate += (target.rate - _note.rate) * follow;
    _note.volume += (target.volume - _note.volume) * follow;
    audio->GetMixer().SetRate(_voice, _note.rate);
    audio->GetMixer().SetVolume(_voice, _note.volume);
}

}  // namespace City::Car
