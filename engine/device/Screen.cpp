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
    if (drawable.x <= 0 || drawable.y <= 0) return;
    if (_askedSize.x > 0) {
        _renderSize = {_askedSize.x, std::max(1, int(float(drawable.y) * float(_askedSize.x) / float(drawable.x)))};
    } else {
        _renderSize = drawable;
    }
}

void Screen::Present() {
    if (_window) _window->Present();
    // A browser calls each frame at its display's rate; waiting inside one would only stall the page.
    if (!platform::InBrowser()) _pacer.WaitForNextFrame();
}

Screen* Screen::Current() { return current; }

Screen* Screen::SetCurrent(Screen* screen) {
    Screen* previous = current;
    current = screen;
    return previous;
}

}  // namespace engine
