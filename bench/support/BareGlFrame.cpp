/*
 * Times a bare clear, swap and finish in a hidden SDL window with its own OpenGL context. Open
 * builds the object in stages; when one fails it returns null with a message in error, and the
 * destructor releases whatever was already made. Open, Draw and the destructor each note the
 * current window and context first, so that a caller's own context is current again afterwards.
 */
#include "bench/support/BareGlFrame.h"

#include <SDL.h>

#include "bench/support/BareGlAttributes.h"

namespace bench {
namespace {
// The values of GL_COLOR_BUFFER_BIT and GL_DEPTH_BUFFER_BIT, spelt out because no OpenGL header is
// included here.
constexpr unsigned kColorBufferBit = 0x00004000;
constexpr unsigned kDepthBufferBit = 0x00000100;
}  // namespace

std::unique_ptr<BareGlFrame> BareGlFrame::Open(glm::ivec2 size, std::string& error) {
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
    std::unique_ptr<BareGlFrame> self(new BareGlFrame());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("bare GL: cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    bench::AskForTheGamesContext();
    self->_window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!self->_window) {
        error = std::string("bare GL: cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    self->_context = SDL_GL_CreateContext(self->_window);
    if (!self->_context) {
        error = std::string("bare GL: cannot create a context: ") + SDL_GetError();
        return nullptr;
    }
    // The swap interval applies to the current context, which is still the new one here, so this
    // must precede the restore below. Zero keeps the wait for vertical sync out of the timings.
    SDL_GL_SetSwapInterval(0);
    self->_clearColor =
        reinterpret_cast<void (*)(float, float, float, float)>(SDL_GL_GetProcAddress("glClearColor"));
    self->_clear = reinterpret_cast<void (*)(unsigned)>(SDL_GL_GetProcAddress("glClear"));
    self->_finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    if (previousContext) SDL_GL_MakeCurrent(previousWindow, previousContext);
    if (!self->_clearColor || !self->_clear || !self->_finish) {
        error = "bare GL: the driver lacks glClear, glClearColor or glFinish";
        return nullptr;
    }
    return self;
}

BareGlFrame::~BareGlFrame() {
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    // If the bare context was the current one, it has just been deleted and must not be made
    // current again.
    if (previousContext && previousContext != _context) SDL_GL_MakeCurrent(previousWindow, previousContext);
}

FrameCost BareGlFrame::Draw() {
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
    SDL_GL_MakeCurrent(_window, _context);
    const FrameCost cost = Measure([this] {
        _clearColor(0.62f, 0.78f, 0.93f, 1.0f);
        _clear(kColorBufferBit | kDepthBufferBit);
        SDL_GL_SwapWindow(_window);
        // Blocks until the GL commands have completed, so the cost covers their execution and not
        // just their queueing.
        _finish();
    });
    if (previousContext) SDL_GL_MakeCurrent(previousWindow, previousContext);
    return cost;
}

}  // namespace bench
