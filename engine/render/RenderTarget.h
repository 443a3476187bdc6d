#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/render/ImageFile.h"

namespace engine {

// Where a frame is drawn: an offscreen framebuffer with colour and depth at the render size,
// optionally multisampled (then resolved into a plain one for reading and showing); or, when the
// window's drawable is exactly the frame's size and one sample a pixel is asked for, the window's
// own back buffer, which spares the offscreen copy and the blit into the window.
class RenderTarget {
public:
    explicit RenderTarget(int samples = 1) : _samples(samples) {}
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes the target `size` (re-creating it when that changed) and binds it for drawing. False,
    // with an error logged once per size, when the driver cannot make one that large.
    bool Bind(glm::ivec2 size);
    // Draws the frame straight into the window's back buffer when `windowSize` is the frame's
    // size and frames take one sample; otherwise as Bind(size).
    bool BindForWindow(glm::ivec2 size, glm::ivec2 windowSize);
    // Binds the frame being drawn again (after drawing into another framebuffer).
    void Rebind() const;
    // True when the frame being drawn is the window's back buffer.
    bool InWindow() const { return _inWindow; }
    glm::ivec2 Size() const { return _size; }
    // Takes effect at the next Bind, which makes the buffers again.
    void SetSamples(int samples);
    int Samples() const { return _samples; }

    // Resolves samples (if any); afterwards the finished frame can be read or shown.
    void Resolve();
    // The finished frame, rows from the top (from the window's back buffer, before it is
    // presented, when drawn there).
    Image Read() const;
    // Copies the finished frame to the window's back buffer, scaled to fit, black bars around;
    // nothing to do when it was drawn there.
    void ShowIn(glm::ivec2 windowSize) const;
    // Forgets the buffers without deleting them: their context is gone or not current.
    void Abandon();

private:
    void Release();

    int _samples;
    bool _inWindow = false;
    glm::ivec2 _size{0, 0};
    glm::ivec2 _refusedSize{0, 0};  // the last size that could not be made, reported once
    uint32_t _drawFramebuffer = 0;
    uint32_t _colorBuffer = 0;
    uint32_t _depthBuffer = 0;
    uint32_t _resolveFramebuffer = 0;
    uint32_t _resolveColor = 0;
};

}  // namespace engine
