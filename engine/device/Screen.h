#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "engine/device/FramePacer.h"

namespace engine {

class Window;

// The game's view of the display: the render size in pixels, full screen, vertical
// synchronisation and the target frame rate. The render size is what the 3D scene and the
// interface are drawn at (and what screenshots hold); the window shows it scaled to its own size.
// Without a window (headless) it keeps the same numbers so the game reads the same values.
class Screen {
public:
    // window may be null. `defaultSize` is the render size until the game asks for another.
    Screen(Window* window, glm::ivec2 defaultSize);

    int Width() const { return _renderSize.x; }
    int Height() const { return _renderSize.y; }
    glm::ivec2 Size() const { return _renderSize; }

    // Render at width × height. Full screen is honoured only when the player asked for it on
    // the command line (AllowFullscreen), since on the desktop the game lives in a portrait window.
    void SetResolution(int width, int height, bool fullscreen);
    void AllowFullscreen(bool allowed) { _fullscreenAllowed = allowed; }
    bool Fullscreen() const { return _fullscreen; }

    void SetVsync(bool on);
    bool Vsync() const { return _vsync; }
    // 0 or less: as fast as the display (or the machine) allows.
    void SetTargetFrameRate(int framesPerSecond) { _pacer.SetTargetRate(framesPerSecond); }
    int TargetFrameRate() const { return _pacer.TargetRate(); }

    // The shapes the game's layout is made for, width over height: from a tall phone (9:21) to a
    // tablet (3:4). A window of another shape shows the frame at the nearest of them, with bars.
    static constexpr float kNarrowestAspect = 9.0f / 21.0f;
    static constexpr float kWidestAspect = 3.0f / 4.0f;

    // The window changed size: an asked-for resolution keeps its width and takes the window's
    // aspect; otherwise the render size is the window's drawable size. Either way the shape stays
    // between the narrowest and the widest above, so a wide window never lays the game out wide.
    void OnWindowResized();
    // F11 on the desktop: full screen and back. Asking for it is the player's say-so.
    void ToggleFullscreen();
    // Told the window's size (in screen units) whenever the player gives it a new one while it is
    // not full screen, so the program can remember it for the next start.
    void SetResizeListener(std::function<void(glm::ivec2)> listener) {
        _resizeListener = std::move(listener);
    }
    // End of a frame: presents the window (if any) and waits as the target frame rate asks.
    void Present();

    Window* GetWindow() const { return _window; }

    // The screen the game reads; the program installs one at start-up.
    static Screen* Current();
    static Screen* SetCurrent(Screen* screen);  // returns the previous one

private:
    Window* _window;
    glm::ivec2 _renderSize;
    glm::ivec2 _askedSize{0, 0};
    glm::ivec2 _lastWindowSize{0, 0};
    std::function<void(glm::ivec2)> _resizeListener;
    bool _fullscreen = false;
    bool _fullscreenAllowed = false;
    bool _vsync = false;
    FramePacer _pacer;
};

}  // namespace engine
