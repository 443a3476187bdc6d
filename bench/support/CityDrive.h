#pragma once

#include <glm/vec2.hpp>

#include "app/autopilot/BackOff.h"
#include "bench/support/GameSession.h"

namespace bench {

// The town's driver: the stick full forward, steered round the depot's block by its four
// junctions, as a player laps the first streets; and, should the car be pinned against a wall or
// a kerb, a second and a half in reverse with the wheel turned the other way. Without the steer
// the car ends its first street against the town's edge and the frames measured are of a parked
// car.
class CityDrive {
public:
    explicit CityDrive(GameSession& game) : _game(game) {}

    // Sets the stick for this frame; Frame() also runs it.
    void Steer();
    void Frame();
    // Once a game second.
    bool TopUpDue() const { return _frames % 60 == 0; }
    int Laps() const { return _junctionsPassed / 4; }

private:
    float SteerToJunction();

    GameSession& _game;
    long _frames = 0;
    int _junctionsPassed = 0;
    float _off = 0.0f;
    app::BackOff _backOff{1.0, 1.5};
};

}  // namespace bench
