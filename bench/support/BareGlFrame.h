#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "bench/support/FrameCost.h"

struct SDL_Window;

namespace bench {

// A plain SDL2 + OpenGL program's frame with none of our code in it: its own hidden window and
// context, made with the same size and settings as the game's window, then clear, swap and
// finish. The floor every rendered frame is measured against.
class BareGlFrame {
public:
    static std::unique_ptr<BareGlFrame> Open(glm::ivec2 size, std::string& error);
    ~BareGlFrame();
    BareGlFrame(const BareGlFrame&) = delete;
    BareGlFrame& operator=(const BareGlFrame&) = delete;

    // One frame; the context that was current before is current again afterwards. The times
    // are of the clear, swap and finish alone, not of switching the contexts.
    FrameCost Draw();

private:
    BareGlFrame() = default;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    void (*_clearColor)(float, float, float, float) = nullptr;
    void (*_clear)(unsigned) = nullptr;
    void (*_finish)() = nullptr;
};

}  // namespace bench
