#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/device/Window.h"
#include "engine/math/Color.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"

namespace testing_support {

// A hidden window with its context and a renderer, for tests that draw and read pixels back.
// The tests run on SDL's offscreen driver, so this works with no display.
struct RenderTestWindow {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;

    explicit RenderTestWindow(engine::GraphicsApi api = engine::GraphicsApi::Auto, int samples = 1) {
        engine::WindowOptions options;
        options.size = {64, 64};
        options.hidden = true;
        options.vsync = false;
        options.api = api;
        std::string error;
        window = engine::Window::Open(options, error);
        if (!window) {
            ADD_FAILURE() << error;
            return;
        }
        renderer = engine::Renderer::Create(error, samples);
        if (!renderer) ADD_FAILURE() << error;
    }
};

struct Rgba {
    int r, g, b, a;
};

inline Rgba PixelAt(const engine::Image& image, int x, int y) {
    const uint8_t* p = image.rgba.data() + (size_t(y) * image.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// True when every channel is within `tolerance` (0..255) of the colour.
inline ::testing::AssertionResult PixelNear(const engine::Image& image, int x, int y, engine::Color expected,
                                            int tolerance = 3) {
    const Rgba p = PixelAt(image, x, y);
    const int e[4] = {int(expected.r * 255 + 0.5f), int(expected.g * 255 + 0.5f),
                      int(expected.b * 255 + 0.5f), int(expected.a * 255 + 0.5f)};
    const int got[4] = {p.r, p.g, p.b, p.a};
    for (int i = 0; i < 4; ++i) {
        if (std::abs(got[i] - e[i]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") is (" << p.r << ", " << p.g << ", " << p.b << ", "
                   << p.a << "), expected (" << e[0] << ", " << e[1] << ", " << e[2] << ", " << e[3] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
