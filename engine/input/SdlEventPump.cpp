/*
 * Turns SDL events into calls on Input and on the current Screen. Pump empties the queue through
 * Handle, which can also be given a single event directly. Mouse and finger positions pass through
 * ToRender, so Input receives both in render pixels with y up. Controllers opened when they are
 * plugged in stay in _controllers until they are removed or the pump is destroyed.
 */
#include "engine/input/SdlEventPump.h"

#include <SDL.h>

#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenMapping.h"
#include "engine/log/Log.h"

namespace engine {

SdlEventPump::SdlEventPump(Input& input) : _input(input) {
    // With either hint on, SDL would make a second event out of one press, and Input would see it
    // twice: once under the mouse's id and once under a finger's.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A subsystem's bit is set only when its start succeeded. SDL counts starts and quits, so the
    // destructor must give back exactly the starts made here.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) _subsystems |= SDL_INIT_EVENTS;
    // Game controllers are welcome but never required.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        _subsystems |= SDL_INIT_GAMECONTROLLER;
    } else {
        Log::Info(std::string("No game controller support: ") + SDL_GetError());
    }
}

SdlEventPump::~SdlEventPump() {
    // Handles are closed while their subsystem is still running; after the quit they would no
    // longer be valid to close.
    for (auto& [id, controller] : _controllers) SDL_GameControllerClose(controller);
    if (_subsystems & SDL_INIT_GAMECONTROLLER) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (_subsystems & SDL_INIT_EVENTS) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlEventPump::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
}

glm::vec2 SdlEventPump::ToRender(unsigned windowId, glm::vec2 windowPoint) const {
    const Screen* screen = Screen::Current();
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) {
        // No window (events made up by a test): take the point as render pixels from the top.
        const float height = screen ? float(screen->Height()) : 0.0f;
        return {windowPoint.x, height - windowPoint.y};
    }
    // Mouse positions come in window units, which differ from pixels on high-density displays, so
    // both sizes are needed. Without a Screen the drawable stands in for the render size, and the
    // mapping has no bars.
    glm::ivec2 size, drawable;
    SDL_GetWindowSize(window, &size.x, &size.y);
    SDL_GL_GetDrawableSize(window, &drawable.x, &drawable.y);
    const glm::ivec2 render = screen ? screen->Size() : drawable;
    return WindowToRenderPixels(windowPoint, size, drawable, render);
}

void SdlEventPump::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            _input.RequestQuit();
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F11) {
                // The desktop's own habit, not a game key: the game never sees it.
                if (Screen* screen = Screen::Current(); screen && !event.key.repeat)
                    screen->ToggleFullscreen();
                break;
            }
            // Auto-repeat is dropped, so a held key reaches Input as one press until its release.
            if (!event.key.repeat) _input.DeviceKey(KeyCode(event.key.keysym.sym), true);
            break;
        case SDL_KEYUP:
            _input.DeviceKey(KeyCode(event.key.keysym.sym), false);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The pointer with kMousePointer follows the left button alone; other buttons would
            // mix their presses into the same id. Mouse events that SDL derives from touches are
            // skipped too, as the finger cases below report those.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            _input.DevicePointer(
                {PointerEvent::kMousePointer,
                 event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                 ToRender(event.button.windowID, {float(event.button.x), float(event.button.y)})});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            // Moves are passed on whether or not the button is down.
            _input.DevicePointer(
                {PointerEvent::kMousePointer, PointerPhase::Move,
                 ToRender(event.motion.windowID, {float(event.motion.x), float(event.motion.y)})});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come as fractions of the window.
            glm::vec2 point{event.tfinger.x, event.tfinger.y};
            // The fraction is scaled to the units ToRender expects for the same window id: window
            // units if the window exists, else the Screen's pixels. With no window and an 800x600
            // Screen, (0.25, 0.25) becomes (200, 150), and ToRender flips it to (200, 450).
            if (SDL_Window* window = SDL_GetWindowFromID(event.tfinger.windowID)) {
                glm::ivec2 size;
                SDL_GetWindowSize(window, &size.x, &size.y);
                point *= glm::vec2(size);
            } else if (const Screen* screen = Screen::Current()) {
                point *= glm::vec2(screen->Size());
            }
            const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                    : PointerPhase::Move;
            _input.DevicePointer(
                {int64_t(event.tfinger.fingerId), phase, ToRender(event.tfinger.windowID, point)});
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // The added event carries a device index, while the removed event carries an instance
            // id. The map is therefore keyed by the instance id, read from the opened controller.
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
                const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
                if (_controllers.contains(id)) {
                    // Opening a controller that is already open returns the same handle with its
                    // reference count raised. This close drops the extra reference and leaves the
                    // stored handle usable.
                    SDL_GameControllerClose(controller);
                } else {
                    _controllers[id] = controller;
                    // SDL gives no name for some pads.
                    const char* name = SDL_GameControllerName(controller);
                    Log::Info(std::string("Game controller connected: ") + (name ? name : "(unnamed)"));
                }
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto found = _controllers.find(event.cdevice.which);
            if (found != _controllers.end()) {
                SDL_GameControllerClose(found->second);
                _controllers.erase(found);
            }
            // An unplugged stick sends no return to centre, so both axes are zeroed here. This
            // happens whichever controller was removed, even one not in the map.
            _input.DeviceStickAxis(0, 0);
            _input.DeviceStickAxis(1, 0);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // A pad's Start is the keyboard's Escape: the pause key.
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START)
                _input.DeviceKey(KeyCode(SDLK_ESCAPE), event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // SDL's axis values run from -32768 to 32767. Dividing by 32767 makes full right
            // exactly 1, but the lowest value comes out slightly below -1, hence the clamp. The y
            // axis keeps SDL's sign, positive downwards.
            const float value = float(event.caxis.value) / 32767.0f;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                _input.DeviceStickAxis(0, std::max(-1.0f, value));
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                _input.DeviceStickAxis(1, std::max(-1.0f, value));
            break;
        }
        case SDL_WINDOWEVENT:
            // SDL sends this event for size changes made by the program as well as by the user, so
            // both reach the Screen.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                if (Screen* screen = Screen::Current()) screen->OnWindowResized();
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Releases made while another window has the focus may not arrive here, so
                // whatever is held is let go now.
                _input.ReleaseEverything();
            }
            break;
        default:
            break;
    }
}

}  // namespace engine
