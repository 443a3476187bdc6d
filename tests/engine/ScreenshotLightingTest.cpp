#include <gtest/gtest.h>

#include "RenderTestWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ShadowMap.h"
#include "engine/scene/Rotations.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "support/TempDir.h"

namespace {

using engine::Color;
using testing_support::PixelAt;
using testing_support::PixelNear;
using testing_support::Rgba;

constexpr Color sky{0.3f, 0.5f, 0.7f, 1.0f};
constexpr glm::ivec2 frameSize{64, 64};

int Brightness(Rgba p) {
    return p.r + p.g + p.b;
}

std::shared_ptr<engine::Material> Paint(Color color) {
    auto m = std::make_shared<engine::Material>();
    m->color = color;
    return m;
}

// A lit world without fog: a camera 10 units above the origin looking straight down (+x to the
// right of the frame, +z to its top), a sun shining down and towards +x at 45 degrees, and a
// grey ground at y = 0. On the ground, 1 unit is 64 / (2 · 10 · tan 30°) ≈ 5.5 pixels.
class ScreenshotLightingTest : public ::testing::Test {
protected:
    ScreenshotLightingTest() : world(clock) {
        auto& cameraObject = world.CreateObject("Camera");
        cameraObject.GetTransform().SetPositionAndRotation({0, 10, 0}, engine::EulerDegrees({90, 0, 0}));
        cameraObject.AddComponent<engine::Camera>().clearColor = sky;
        auto& sun = world.CreateObject("Sun");
        sun.GetTransform().SetRotation(engine::LookRotation(glm::vec3(1, -1, 0)));
        light = &sun.AddComponent<engine::DirectionalLight>();
        light->color = Color::White();
        light->intensity = 0.8f;
        settings = &world.CreateObject("Look").AddComponent<engine::RenderSettings>();
        settings->fog.enabled = false;
        auto& ground = world.CreateObject("Ground");
        ground.GetTransform().SetLocalScale({40, 1, 40});
        ground.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh(engine::PrimitiveShape::Plane),
                                                  Paint(Color{0.5f, 0.5f, 0.5f, 1}));
        std::string error;
        renderer = engine::SceneRenderer::Create(world, nullptr, nullptr, error);
        EXPECT_TRUE(renderer) << error;
    }

    engine::SceneObject& AddBox(glm::vec3 position, Color color) {
        auto& object = world.CreateObject("Box");
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh(engine::PrimitiveShape::Box),
                                                  Paint(color));
        return object;
    }

    engine::Image Draw() {
        clock.Advance(1.0 / 60);
        world.RunFrame();
        renderer->DrawWorld(frameSize);
        return renderer->ReadFrame();
    }

    static int PixelX(float worldX) { return 32 + int(worldX * 64.0f / (20.0f * 0.57735f)); }

    testing_support::RenderTestWindow gfx;
    engine::ManualClock clock;
    engine::World world;
    engine::DirectionalLight* light = nullptr;
    engine::RenderSettings* settings = nullptr;
    std::unique_ptr<engine::SceneRenderer> renderer;
};

// A box 2 units up throws its shadow 1.5 to 2.5 units towards +x (the light falls at 45°).
TEST_F(ScreenshotLightingTest, BoxCastsItsShadowOnTheGroundAlongTheLight) {
    AddBox({0, 2, 0}, Color{0.9f, 0.9f, 0.9f, 1});
    const engine::Image image = Draw();
    const Rgba shaded = PixelAt(image, PixelX(2.0f), 32), open = PixelAt(image, PixelX(-3.0f), 32);
    const Rgba beyond = PixelAt(image, PixelX(4.0f), 32);
    EXPECT_LT(Brightness(shaded), Brightness(open) * 3 / 4) << "in the box's shadow";
    EXPECT_NEAR(Brightness(beyond), Brightness(open), 6) << "past the shadow's far edge";
    EXPECT_EQ(renderer->GetRenderer().Stats().shadowPasses, 1);

    settings->shadows.enabled = false;
    const engine::Image without = Draw();
    EXPECT_NEAR(Brightness(PixelAt(without, PixelX(2.0f), 32)), Brightness(open), 6) << "shadows off";
    EXPECT_EQ(renderer->GetRenderer().Stats().shadowPasses, 0);
}

// Casters whose shadow cannot reach the view are left out of the map, and no pixel changes: a
// tall box out of sight to the left whose shadow reaches in is kept; boxes out of sight whose
// shadows fall away from the view (to the right, behind the top edge) are not drawn.
TEST_F(ScreenshotLightingTest, CastersWhoseShadowMissesTheViewAreLeftOutWithoutChangingAPixel) {
    AddBox({-9, 4, 0}, Color{0.9f, 0.9f, 0.9f, 1}).GetTransform().SetLocalScale({1, 8, 1});
    AddBox({20, 0.5f, 0}, Color{0.9f, 0.9f, 0.9f, 1});
    AddBox({12, 3, 12}, Color{0.9f, 0.9f, 0.9f, 1});
    AddBox({0, 2, 0}, Color{0.9f, 0.9f, 0.9f, 1});
    const engine::Image leftOut = Draw();
    const int castersLeftOut = renderer->GetRenderer().Stats().shadowCasters;
    renderer->GetRenderer().SetLeaveOutUnseenCasters(false);
    const engine::Image all = Draw();
    const int castersAll = renderer->GetRenderer().Stats().shadowCasters;

    EXPECT_EQ(castersAll, 5) << "the four boxes and the ground";
    EXPECT_EQ(castersLeftOut, 3) << "not the two whose shadows fall away from the view";
    EXPECT_LT(Brightness(PixelAt(all, PixelX(-3.0f), 32)), Brightness(PixelAt(all, PixelX(-3.0f), 5)) * 3 / 4)
        << "the tall box's shadow reaches into the view";
    ASSERT_EQ(leftOut.rgba.size(), all.rgba.size());
    int differing = 0;
    for (size_t i = 0; i < all.rgba.size(); ++i) differing += leftOut.rgba[i] != all.rgba[i];
    EXPECT_EQ(differing, 0);
}

// Only the shadow map's texels the view can read are drawn into, and no pixel changes: a camera
// low over a street of boxes, looking along it into the fog, with shadows reaching in from the
// sides and from boxes behind it, and shadows reaching past the shadow distance.
TEST_F(ScreenshotLightingTest, OnlyTheShadowTexelsTheViewReadsAreDrawnWithoutChangingAPixel) {
    settings->fog = {true, sky, 12.0f, 45.0f};
    settings->shadows.distance = 8.0f;
    world.Find("Camera")->GetTransform().SetPositionAndRotation({0, 4, -6},
                                                                engine::EulerDegrees({20, 10, 0}));
    light->GetTransform().SetRotation(engine::EulerDegrees({40, -60, 0}));
    for (int x = -12; x <= 12; x += 4) {
        for (int z = -12; z <= 36; z += 6) {
            const float height = 1.0f + float((x * 7 + z * 3 + 200) % 5);
            AddBox({float(x), height * 0.5f, float(z)}, Color{0.9f, 0.8f, 0.7f, 1})
                .GetTransform()
                .SetLocalScale({1.5f, height, 1.5f});
        }
    }
    const engine::Image seen = Draw();
    const long seenTexels = renderer->GetRenderer().Stats().shadowTexels;
    renderer->GetRenderer().SetLeaveOutUnseenCasters(false);
    const engine::Image whole = Draw();
    const long wholeTexels = renderer->GetRenderer().Stats().shadowTexels;

    EXPECT_EQ(wholeTexels, long(engine::ShadowMap::kResolution) * engine::ShadowMap::kResolution);
    EXPECT_LT(seenTexels, wholeTexels * 3 / 4) << "the view sees a part of the map";
    ASSERT_EQ(seen.rgba.size(), whole.rgba.size());
    int differing = 0, shadowed = 0;
    for (size_t i = 0; i < whole.rgba.size(); ++i) differing += seen.rgba[i] != whole.rgba[i];
    for (int y = 0; y < whole.height; ++y) {
        for (int x = 0; x < whole.width; ++x) shadowed += Brightness(PixelAt(whole, x, y)) < 300;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(shadowed, 100) << "the street has shadows to get right";
}

// A material with castShadows off darkens nothing, and the same box casting does.
TEST_F(ScreenshotLightingTest, MaterialWithCastShadowsOffThrowsNoShadow) {
    engine::SceneObject& box = AddBox({0, 2, 0}, Color{0.9f, 0.9f, 0.9f, 1});
    auto* mesh = box.FindComponent<engine::MeshRenderer>();
    mesh->OwnMaterial().castShadows = false;
    const engine::Image image = Draw();
    const int open = Brightness(PixelAt(image, PixelX(-3.0f), 32));
    EXPECT_NEAR(Brightness(PixelAt(image, PixelX(2.0f), 32)), open, 6) << "no shadow where it would fall";
    EXPECT_EQ(renderer->GetRenderer().Stats().shadowCasters, 1) << "the ground alone";
    mesh->OwnMaterial().castShadows = true;
    EXPECT_LT(Brightness(PixelAt(Draw(), PixelX(2.0f), 32)), open * 3 / 4);
}

// A lit surface compared with its own depth would shadow itself in stripes: every pixel of the
// box's top and of the open ground must come out the same.
TEST_F(ScreenshotLightingTest, LitSurfacesDoNotShadowThemselves) {
    AddBox({-2, 0.5f, 0}, Color{0.9f, 0.9f, 0.9f, 1}).GetTransform().SetLocalScale({3, 1, 3});
    const engine::Image image = Draw();
    const Rgba top = PixelAt(image, PixelX(-2.0f), 32);
    for (int y = 26; y <= 38; ++y) {
        for (float x : {-3.0f, -2.5f, -2.0f, -1.5f}) {
            EXPECT_NEAR(Brightness(PixelAt(image, PixelX(x), y)), Brightness(top), 3) << x << ", " << y;
        }
    }
    const Rgba ground = PixelAt(image, PixelX(-4.5f), 10);
    for (int y = 4; y < 60; y += 4) {
        EXPECT_NEAR(Brightness(PixelAt(image, PixelX(-4.5f), y)), Brightness(ground), 3) << y;
    }
}

// Sunlight far past white keeps the colour's hue: orange stays orange rather than clipping to
// yellow channel by channel.
TEST_F(ScreenshotLightingTest, BrightLightKeepsTheColoursHue) {
    light->intensity = 3.0f;
    AddBox({0, 0.5f, 0}, Color{0.95f, 0.55f, 0.1f, 1}).GetTransform().SetLocalScale({4, 1, 4});
    const Rgba lit = PixelAt(Draw(), 32, 32);
    EXPECT_GE(lit.r, 240);
    EXPECT_NEAR(float(lit.g) / float(lit.r), 0.55f / 0.95f, 0.05f);
    EXPECT_LT(lit.b, 40);
}

// With no sun at all, the ambient light from the sky is brighter and cooler than what comes up
// from the ground: tops read lighter than undersides.
TEST_F(ScreenshotLightingTest, SkyAmbientLightsTopsMoreThanUndersides) {
    light->intensity = 0.0f;
    settings->shadows.enabled = false;
    AddBox({0, 2, 0}, Color::White()).GetTransform().SetLocalScale({4, 1, 4});
    const Rgba top = PixelAt(Draw(), 32, 32);
    world.Find("Camera")->GetTransform().SetPositionAndRotation({0, -8, 0},
                                                                engine::EulerDegrees({-90, 0, 0}));
    const Rgba underside = PixelAt(Draw(), 32, 32);
    EXPECT_GT(Brightness(top), Brightness(underside) + 60);
    EXPECT_GT(float(underside.r) / float(underside.b), float(top.r) / float(top.b))
        << "the ground's light is warmer";
}

// Frames under a software rasteriser go without multisampling, but a screenshot is smoothed:
// along a slanted edge some pixels blend the box with the sky.
TEST_F(ScreenshotLightingTest, ScreenshotsAreSmoothedAlongEdges) {
    settings->shadows.enabled = false;
    light->intensity = 0.0f;
    auto& box = AddBox({0, 2, 0}, Color::White());
    box.GetTransform().SetLocalScale({4, 1, 4});
    box.GetTransform().SetRotation(engine::EulerDegrees({0, 30, 0}));
    world.Find("Ground")->SetActive(false);
    auto blends = [](const engine::Image& image) {
        int count = 0;
        const Rgba white = PixelAt(image, 32, 32);
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const Rgba p = PixelAt(image, x, y);
                const bool isSky = PixelNear(image, x, y, sky, 2), isBox = std::abs(p.r - white.r) <= 2;
                if (!isSky && !isBox) ++count;
            }
        }
        return count;
    };
    testing_support::TempDir dir;
    std::string error;
    Draw();
    const int frameSamples = renderer->GetRenderer().Samples();
    ASSERT_TRUE(engine::RenderWorldToPng(world, frameSize, (dir / "shot.png").string(), error)) << error;
    engine::Image shot;
    ASSERT_TRUE(engine::ReadImage((dir / "shot.png").string(), shot, error)) << error;
    EXPECT_GT(blends(shot), 40) << "the edges are smoothed";
    ASSERT_TRUE(renderer->SaveScreenshot((dir / "saved.png").string(), error)) << error;
    ASSERT_TRUE(engine::ReadImage((dir / "saved.png").string(), shot, error)) << error;
    EXPECT_GT(blends(shot), 40) << "and so are those the renderer of a window saves";
    EXPECT_EQ(renderer->GetRenderer().Samples(), frameSamples) << "its frames keep their own samples";
}

}  // namespace
