/*
 * Keeps one render size in step with the window. A new resolution, a resize and a full screen
 * switch of a real window all end in OnWindowResized, which derives the height from the drawable's
 * shape and tells the listener of new windowed sizes. Full screen and vsync are read back from the
 * window, so the fields hold what was granted.
 */
#include "engine/device/Screen.h"

#include <algorithm>

#include "engine/device/Window.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {
Screen* current = nullptr;
}

Screen::Screen(Window* window, glm::ivec2 defaultSize) : _window(window), _renderSize(defaultSize) {
    if (_window) {
        _lastWindowSize = _window->Size();
        _renderSize = _window->DrawableSize();
        _vsync = _window->Vsync();
        _fullscreen = _window->Fullscreen();
        // Full screen at start-up means the player asked for it.
        _fullscreenAllowed = _fullscreen;
    }
}

void Screen::SetResolution(int width, int height, bool fullscreen) {
    _askedSize = {std::max(1, width), std::max(1, height)};
    const bool wantFullscreen = fullscreen && _fullscreenAllowed;
    if (_window && wantFullscreen != _window->Fullscreen()) _window->SetFullscreen(wantFullscreen);
    _fullscreen = _window ? _window->Fullscreen() : wantFullscreen;
    // Stands as it is only when headless or while the drawable is empty; otherwise the call below
    // replaces the height.
    _renderSize = _askedSize;
    OnWindowResized();
}

void Screen::SetVsync(bool on) {
    _vsync = on;
    if (_window) _vsync = _window->SetVsync(on) && on;
}

void Screen::OnWindowResized() {
    if (!_window) return;
    const glm::ivec2 drawable = _window->DrawableSize();
    // An empty drawable keeps the last render size and avoids dividing by zero.
    if (drawable.x <= 0 || drawable.y <= 0) return;
    const int width = _askedSize.x > 0 ? _askedSize.x : drawable.x;
    const float aspect = float(drawable.x) / float(drawable.y);
    int height = 0;
    // With an asked width of 450, a 1600x900 drawable (1.78) gives 450 / 0.75 = 600 high, while
    // 450x975 (0.46) is within the limits and gives 975.
    if (aspect < kNarrowestAspect) {
        height = int(float(width) / kNarrowestAspect);
    } else if (aspect > kWidestAspect) {
        height = int(float(width) / kWidestAspect);
    } else {
        height = int(float(drawable.y) * float(width) / float(drawable.x));
    }
    _renderSize = {width, std::max(1, height)};

    const glm::ivec2 windowSize = _window->Size();
    // Full screen sizes are skipped, so the remembered size stays a windowed one and an unchanged
    // size is not reported twice.
    if (!_window->Fullscreen() && windowSize != _lastWindowSize && windowSize.x > 0 && windowSize.y > 0) {
        _lastWindowSize = windowSize;
        if (_resizeListener) _resizeListener(windowSize);
    }
}

void Screen::ToggleFullscreen() {
    _fullscreenAllowed = true;
    if (!_window) {
        _fullscreen = !_fullscreen;
        return;
    }
    _window->SetFullscreen(!_window->Fullscreen());
    _fullscreen = _window->Fullscreen();
    OnWindowResized();
}

void Screen::Present() {
    if (_window) _window->Present();
    // A browser calls each frame at its display's rate; waiting inside one would only stall the page.
    if (!platform::InBrowser()) _pacer.WaitForNextFrame();
}

Screen* Screen::Current() {
    return current;
}

Screen* Screen::SetCurrent(Screen* screen) {
    Screen* previous = current;
    current = screen;
    return previous;
}

}  // namespace engine
