/*
 * Opens an SDL window with an OpenGL context and wraps the calls made on it afterwards. Open works
 * in a fixed order: video and driver library, window size, pixel format, window, context, GL
 * functions, then vsync. Each step needs the ones before it, and a failure in any but vsync
 * returns null with a reason. Window sizes given as text are parsed and range-checked here too.
 */
#include "engine/device/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <charconv>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Gl.h"

namespace engine {

std::optional<glm::ivec2> ParseWindowSize(std::string_view text, std::string& error) {
    const size_t x = text.find_first_of("xX");
    int width = 0, height = 0;
    bool ok = x != std::string_view::npos;
    if (ok) {
        auto [wEnd, wErr] = std::from_chars(text.data(), text.data() + x, width);
        auto [hEnd, hErr] = std::from_chars(text.data() + x + 1, text.data() + text.size(), height);
        // Both numbers must use up all their text: in "450x975px" the second parse reads 975 but
        // stops two characters short, so the size is refused.
        ok = wErr == std::errc() && hErr == std::errc() && wEnd == text.data() + x &&
             hEnd == text.data() + text.size();
    }
    if (!ok || width < 16 || height < 16 || width > 16384 || height > 16384) {
        error = "window size \"" + std::string(text) +
                "\": expected WIDTHxHEIGHT, each 16 to 16384 (e.g. 450x975)";
        return std::nullopt;
    }
    return glm::ivec2{width, height};
}

glm::ivec2 FitInside(glm::ivec2 size, glm::ivec2 bounds) {
    // The 1.0 keeps a small size from growing. 400x800 inside 1000x600 gives min(1, 2.5, 0.75) =
    // 0.75, hence 300x600.
    const float scale = std::min({1.0f, float(bounds.x) / float(size.x), float(bounds.y) / float(size.y)});
    return {std::max(1, int(float(size.x) * scale)), std::max(1, int(float(size.y) * scale))};
}

namespace {

void* CreateContext(SDL_Window* window, bool es) {
    // SDL reads these attributes when the context is created, so each attempt sets all three again
    // and leaves nothing from the one before.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    return SDL_GL_CreateContext(window);
}

// The offscreen and dummy drivers have no desktop to fit: the asked-for size stands.
bool HasDesktop() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    // Video starts once and stays up for the process: shutting it down unloads the GL driver,
    // and reopening it for every window (tests open many) would cost each time.
    static bool videoStarted = false;
    if (!videoStarted) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot start SDL video: ") + SDL_GetError();
            return nullptr;
        }
        // Held for the same reason: the driver library would otherwise go with the last window.
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            error = std::string("cannot load the OpenGL library: ") + SDL_GetError();
            return nullptr;
        }
        // Reached only when both steps worked, so after a failure the next Open tries again.
        videoStarted = true;
    }
    // Owned from here on: an early return below runs the destructor, which frees whatever has been
    // made so far.
    std::unique_ptr<Window> self(new Window());

    glm::ivec2 size = options.size;
    SDL_Rect usable;
    // If the usable bounds cannot be read, the asked-for size stands.
    if (!options.fullscreen && HasDesktop() && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // Leave room for the title bar and the panels.
        size = FitInside(size, {usable.w * 95 / 100, usable.h * 90 / 100});
    }

    // The pixel format is chosen when the window is created, so these must come before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    self->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     size.x, size.y, flags);
    if (!self->_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    self->_fullscreen = options.fullscreen;

    // Auto tries desktop first and then ES; the other two settings each allow one attempt only.
    if (options.api != GraphicsApi::Es) self->_context = CreateContext(self->_window, false);
    if (!self->_context && options.api != GraphicsApi::DesktopCore) {
        self->_context = CreateContext(self->_window, true);
    }
    if (!self->_context) {
        error = std::string("cannot create an OpenGL 3.3 or OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    std::string missing;
    // Relies on SDL_GL_CreateContext having made the new context current on this thread.
    if (!gl::Load(missing)) {
        error = "the OpenGL driver lacks " + missing;
        return nullptr;
    }
    self->_es = gl::IsEs();
    // A refusal does not fail the opening, and it is logged only when vsync was wanted.
    if (!self->SetVsync(options.vsync) && options.vsync) {
        Log::Warning("Vertical synchronisation is not available; the frame rate is paced instead");
    }
    return self;
}

Window::~Window() {
    // The context goes first, while the window it was made for still exists.
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
}

glm::ivec2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    // Can be larger than Size on a high-density display, since the window is opened with the
    // high-DPI flag.
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

void Window::Present() {
    SDL_GL_SwapWindow(_window);
}

bool Window::SetVsync(bool on) {
    // A browser's frames always follow its display.
    if (platform::InBrowser()) {
        _vsync = on;
        return true;
    }
    const bool ok = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
    // The field means on and granted; the return value means the driver took the call, so a
    // successful switch to off returns true.
    _vsync = on && ok;
    return ok;
}

bool Window::Fullscreen() const {
    // SDL's desktop full screen flag includes this bit, so the one test covers both kinds of full
    // screen.
    return _window ? (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0 : _fullscreen;
}

void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) _fullscreen = on;
}

std::string Window::VideoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

std::string Window::RendererName() const {
    auto text = [](GLenum name) {
        // GL may return null here, and constructing a string from null is undefined.
        const char* s = reinterpret_cast<const char*>(gl::GetString(name));
        return std::string(s ? s : "?");
    };
    return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

}  // namespace engine
