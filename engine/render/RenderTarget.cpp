/*
 * Provides the surface a frame is drawn on: either offscreen colour and depth buffers, with a
 * single-sample copy when multisampled, or the window's own framebuffer. Bind or BindForWindow
 * comes first and rebuilds the buffers only when the size changes. After drawing, Resolve fills
 * the single-sample copy, which Read and ShowIn then use if it exists. A `_size` of zero means
 * nothing is held, and `_inWindow` means that the frame goes straight to the window.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/Gl.h"

namespace engine {

RenderTarget::~RenderTarget() {
    Release();
}

void RenderTarget::Release() {
    if (_drawFramebuffer) gl::DeleteFramebuffers(1, &_drawFramebuffer);
    if (_resolveFramebuffer) gl::DeleteFramebuffers(1, &_resolveFramebuffer);
    const GLuint buffers[3] = {_colorBuffer, _depthBuffer, _resolveColor};
    for (GLuint b : buffers) {
        if (b) gl::DeleteRenderbuffers(1, &b);
    }
    // Zeroed names make a second Release harmless, and the zero size makes the next Bind build
    // afresh.
    _drawFramebuffer = _resolveFramebuffer = _colorBuffer = _depthBuffer = _resolveColor = 0;
    _size = {0, 0};
    _inWindow = false;
}

void RenderTarget::SetSamples(int samples) {
    samples = std::max(1, samples);
    if (samples == _samples) return;
    _samples = samples;
    // Bind compares sizes only, so the old buffers must go for the new sample count to take
    // effect.
    Release();
}

// Forgets the names without any GL call. The buffers are not freed here, so this suits only a
// context that has itself gone.
void RenderTarget::Abandon() {
    _drawFramebuffer = _resolveFramebuffer = _colorBuffer = _depthBuffer = _resolveColor = 0;
    _size = {0, 0};
    _inWindow = false;
}

namespace {

GLuint MakeRenderbuffer(GLenum format, int samples, glm::ivec2 size) {
    GLuint buffer = 0;
    gl::GenRenderbuffers(1, &buffer);
    gl::BindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (samples > 1) {
        gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    } else {
        gl::RenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    }
    return buffer;
}

}  // namespace

bool RenderTarget::BindForWindow(glm::ivec2 size, glm::ivec2 windowSize) {
    // The window's framebuffer serves only when one sample is wanted and no scaling is needed.
    if (_samples > 1 || size != windowSize || size.x < 1 || size.y < 1) return Bind(size);
    // The offscreen buffers would only sit unused.
    if (!_inWindow) Release();
    _inWindow = true;
    _size = size;
    Rebind();
    return true;
}

// Framebuffer 0 is the window's. Resolve and ShowIn leave other bindings behind, so this is needed
// before drawing into the target again.
void RenderTarget::Rebind() const {
    gl::BindFramebuffer(GL_FRAMEBUFFER, _inWindow ? 0 : _drawFramebuffer);
    gl::Viewport(0, 0, _size.x, _size.y);
}

bool RenderTarget::Bind(glm::ivec2 size) {
    // Clears `_size` as well, so the test below builds offscreen buffers even if the size is
    // unchanged.
    if (_inWindow) Release();
    if (size != _size) {
        Release();
        const std::string name = std::to_string(size.x) + "x" + std::to_string(size.y);
        GLint largest = 0, mostSamples = 0;
        gl::GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
        gl::GetIntegerv(GL_MAX_SAMPLES, &mostSamples);
        if (size.x < 1 || size.y < 1 || size.x > largest || size.y > largest) {
            // Said once per size: the window asks again every frame.
            if (size != _refusedSize) {
                Log::Error("Cannot draw a frame of " + name + ": the graphics driver allows 1 to " +
                           std::to_string(largest) + " pixels a side");
                _refusedSize = size;
            }
            return false;
        }
        // More samples than the driver has would leave the framebuffer incomplete.
        const int samples = std::min(_samples, std::max(1, int(mostSamples)));
        // With 8 samples asked and 4 available, `samples` is 4; a driver reporting 0 gives 1.
        _size = size;
        _colorBuffer = MakeRenderbuffer(GL_RGBA8, samples, size);
        _depthBuffer = MakeRenderbuffer(GL_DEPTH_COMPONENT24, samples, size);
        gl::GenFramebuffers(1, &_drawFramebuffer);
        gl::BindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
        if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            if (size != _refusedSize) {
                Log::Error("The offscreen framebuffer of " + name + " is not complete");
                _refusedSize = size;
            }
            // Resets `_size`, so the next call tries again, while `_refusedSize` keeps the log to
            // one message.
            Release();
            return false;
        }
        // Tests the clamped count, not `_samples`: a single-sample framebuffer can be read
        // directly and needs no copy.
        if (samples > 1) {
            _resolveColor = MakeRenderbuffer(GL_RGBA8, 1, size);
            gl::GenFramebuffers(1, &_resolveFramebuffer);
            gl::BindFramebuffer(GL_FRAMEBUFFER, _resolveFramebuffer);
            gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolveColor);
        }
    }
    Rebind();
    return true;
}

void RenderTarget::Resolve() {
    if (!_resolveFramebuffer) return;
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, _drawFramebuffer);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFramebuffer);
    // Both rectangles are equal because a multisample resolve cannot scale.
    gl::BlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

Image RenderTarget::Read() const {
    Image image;
    if (_size.x <= 0) return image;
    image.width = _size.x;
    image.height = _size.y;
    image.rgba.resize(size_t(_size.x) * _size.y * 4);
    // ReadPixels cannot read a multisampled framebuffer, so the resolved copy comes first; it
    // holds only what the last Resolve put there.
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER,
                        _inWindow ? 0 : (_resolveFramebuffer ? _resolveFramebuffer : _drawFramebuffer));
    if (_inWindow) gl::ReadBuffer(GL_BACK);
    // Keeps rows unpadded, as the buffer is sized for exactly four bytes a pixel.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's rows run from the bottom; images from the top.
    const size_t row = size_t(_size.x) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from both ends inwards: of 5 rows, 0 and 4 then 1 and 3 trade places, and row 2
    // stays.
    for (int y = 0; y < _size.y / 2; ++y) {
        uint8_t* a = image.rgba.data() + size_t(y) * row;
        uint8_t* b = image.rgba.data() + size_t(_size.y - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return image;
}

void RenderTarget::ShowIn(glm::ivec2 windowSize) const {
    if (_inWindow || _size.x <= 0 || windowSize.x <= 0 || windowSize.y <= 0) return;
    // The smaller ratio fits the whole picture in. For 800x600 in a 1600x900 window the scale is
    // 1.5, giving 1200x900 at x = 200, y = 0.
    const float scale = std::min(float(windowSize.x) / float(_size.x), float(windowSize.y) / float(_size.y));
    const int w = int(float(_size.x) * scale), h = int(float(_size.y) * scale);
    const int x = (windowSize.x - w) / 2, y = (windowSize.y - h) / 2;
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl::Viewport(0, 0, windowSize.x, windowSize.y);
    // A scissor left on would clip both the clear and the blit.
    gl::Disable(GL_SCISSOR_TEST);
    if (w != windowSize.x || h != windowSize.y) {
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT);
    }
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFramebuffer ? _resolveFramebuffer : _drawFramebuffer);
    gl::BlitFramebuffer(0, 0, _size.x, _size.y, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT,
                        w == _size.x && h == _size.y ? GL_NEAREST : GL_LINEAR);
}

}  // namespace engine
