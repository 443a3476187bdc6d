#pragma once

#include <map>

#include <glm/vec2.hpp>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Input;

// Drains SDL's event queue into an Input at the start of each frame: keys, the left mouse
// button, fingers (by id), game controllers' left sticks (plugged in and out at any time),
// window resizes and focus, and quit. Touches do not also arrive as mouse clicks.
class SdlEventPump {
public:
    explicit SdlEventPump(Input& input);
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    void Pump();
    void Handle(const SDL_Event& event);

private:
    // A point in the window's units to render pixels, y up.
    glm::vec2 ToRender(unsigned windowId, glm::vec2 windowPoint) const;

    Input& _input;
    unsigned _subsystems = 0;
    std::map<int, _SDL_GameController*> _controllers;  // by joystick instance id
};

}  // namespace engine
