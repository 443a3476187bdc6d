#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace engine {

enum class GraphicsApi { Auto, DesktopCore, Es };

struct WindowOptions {
    glm::ivec2 size{450, 975};  // portrait, shrunk to fit the desktop unless full screen
    bool fullscreen = false;
    bool vsync = true;
    bool resizable = true;
    // Not shown on the desktop: headless runs that still render screenshots.
    bool hidden = false;
    // Auto: OpenGL 3.3 core, else OpenGL ES 3.0.
    GraphicsApi api = GraphicsApi::Auto;
    std::string title = "Cabyard";
};

// Parses "WxH" (e.g. "450x975") as given to --window; an error names what was expected.
std::optional<glm::ivec2> ParseWindowSize(std::string_view text, std::string& error);
// The largest size of `size`'s aspect that fits in `bounds` (at most `size` itself).
glm::ivec2 FitInside(glm::ivec2 size, glm::ivec2 bounds);

// The SDL window with its OpenGL context, current on the main thread while it lives. With no
// display SDL's offscreen driver gives the same window and context over EGL.
class Window {
public:
    // Null with a reason when SDL, the window or the context cannot be had.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Window size in screen units, and the drawable (pixel) size behind it.
    glm::ivec2 Size() const;
    glm::ivec2 DrawableSize() const;

    void Present();
    // False when the driver refuses; the frame pacer then does the waiting.
    bool SetVsync(bool on);
    bool Vsync() const { return _vsync; }
    void SetFullscreen(bool on);
    // As the window stands now: SDL's own flag, which follows full screen set from anywhere.
    bool Fullscreen() const;

    bool IsEs() const { return _es; }
    // "x11", "wayland", "offscreen", ...
    std::string VideoDriver() const;
    // The GL_RENDERER and GL_VERSION strings of the context.
    std::string RendererName() const;
    SDL_Window* Handle() const { return _window; }

private:
    Window() = default;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _vsync = false;
    bool _fullscreen = false;
    bool _es = false;
};

}  // namespace engine
