#pragma once

#include "engine/audio/Mixer.h"
#include "engine/base/Trackable.h"
#include "engine/scene/Component.h"

namespace City::Car {

class ModelPlayerCar;
class WheelVehicle;

// The engine's hum under the player's car: it rises in pitch with the car's speed and swells
// with the throttle, idling low while the car stands. Put it on the car's root beside
// ModelPlayerCar and WheelVehicle (whose `speedLimit` is the top of its range).
class ZEngineSound final : public engine::Component {
public:
    float idleRate = 0.7f;  // playback speed of the hum at a standstill
    float topRate = 2.1f;   // at the speed limit with the throttle open
    float idleVolume = 0.15f;
    float fullVolume = 0.4f;

    struct Note {
        float rate;
        float volume;
    };
    // The note for a throttle (-1..1, backwards negative) and a speed as a fraction of the limit.
    Note NoteFor(float throttle, float speedFraction) const;
    engine::Mixer::VoiceId Voice() const { return _voice; }

protected:
    void OnAlive() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    engine::WeakRef<ModelPlayerCar> _car;
    engine::WeakRef<WheelVehicle> _vehicle;
    engine::Mixer::VoiceId _voice = 0;
    Note _note{0, 0};
};

}  // namespace City::Car
