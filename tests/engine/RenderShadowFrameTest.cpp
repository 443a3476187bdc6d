#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/ShadowMap.h"
#include "engine/scene/Rotations.h"

namespace {

constexpr int kResolution = engine::ShadowMap::kResolution;

struct ViewCase {
    const char* name;
    glm::vec3 position;
    glm::vec3 eulerDegrees;
    float aspect, farPlane, distance, seenTo;
    glm::vec3 light;
    bool partOfMap;  // the view sees only a part of the map
};

engine::SceneView ViewOf(const ViewCase& c) {
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), c.position) * glm::mat4_cast(engine::EulerDegrees(c.eulerDegrees));
    return engine::MakeSceneView(cameraToWorld, 55.0f, c.aspect, 0.3f, c.farPlane);
}

// The texel a lookup of the point reads first (the filter also reads the next one along).
glm::vec2 TexelOf(const engine::ShadowFrame& frame, glm::vec3 point) {
    const glm::vec4 clip = frame.lightViewProjection * glm::vec4(point, 1);
    return (glm::vec2(clip) + 1.0f) * (float(kResolution) * 0.5f);
}

// Every point the view shows short of `seenTo` (at most the far plane) is looked up within the
// seen texels, two texels of normal offset and the filter's neighbour included; and the seen
// texels are a part of the map where the view is narrow.
TEST(RenderShadowFrameTest, SeenTexelsHoldEveryLookupOfTheView) {
    const ViewCase cases[] = {
        {"phone, following a car, fog before the far plane",
         {0, 9, -12},
         {35, 20, 0},
         720.0f / 1560,
         250,
         30,
         150,
         {0.4f, -0.8f, 0.45f},
         true},
        {"tablet, looking down",
         {5, 20, 5},
         {80, -30, 0},
         960.0f / 1280,
         60,
         30,
         1e9f,
         {-0.3f, -1, 0.2f},
         false},
        {"low, along a street, no fog",
         {0, 1.7f, 0},
         {5, 0, 0},
         720.0f / 1280,
         80,
         30,
         INFINITY,
         {0.6f, -0.5f, 0},
         false},
        {"sun straight down", {0, 6, 0}, {40, 90, 0}, 720.0f / 1620, 100, 25, 40, {0, -1, 0}, true},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::SceneView view = ViewOf(c);
        const engine::ShadowFrame frame =
            engine::FitShadowFrame(view, c.light, c.distance, c.seenTo, kResolution);
        const glm::ivec4 seen = frame.seenTexels;
        ASSERT_GE(seen.x, 0);
        ASSERT_GE(seen.y, 0);
        ASSERT_LE(seen.x + seen.z, kResolution);
        ASSERT_LE(seen.y + seen.w, kResolution);
        if (c.partOfMap) {
            EXPECT_LT(long(seen.z) * seen.w, long(kResolution) * kResolution * 3 / 4);
        }

        const glm::mat4 toWorld = glm::inverse(view.projection * view.view);
        const float reach = std::min(c.seenTo, c.farPlane);
        int outside = 0, inMap = 0;
        for (int i = 0; i <= 20; ++i) {
            for (int j = 0; j <= 20; ++j) {
                for (int k = 0; k <= 40; ++k) {
                    // A point of the view volume: across the screen, and out along the view.
                    const glm::vec4 onNear = toWorld * glm::vec4(float(i) / 10 - 1, float(j) / 10 - 1, -1, 1);
                    const glm::vec4 onFar = toWorld * glm::vec4(float(i) / 10 - 1, float(j) / 10 - 1, 1, 1);
                    const glm::vec3 a = glm::vec3(onNear) / onNear.w, b = glm::vec3(onFar) / onFar.w;
                    const float depthA =
                        glm::dot(a - view.cameraPosition, glm::vec3(glm::inverse(view.view)[2]));
                    const float depthB =
                        glm::dot(b - view.cameraPosition, glm::vec3(glm::inverse(view.view)[2]));
                    const float t = (reach - depthA) * float(k) / 40 / (depthB - depthA);
                    const glm::vec3 point = a + (b - a) * t;
                    const glm::vec2 texel = TexelOf(frame, point);
                    if (texel.x < 0 || texel.y < 0 || texel.x >= kResolution || texel.y >= kResolution)
                        continue;
                    ++inMap;
                    // The normal offset moves a lookup by up to two texels; the filter reads one more.
                    const glm::vec2 low = glm::floor(texel) - 2.0f, high = glm::floor(texel) + 3.0f;
                    const bool within = (low.x >= float(seen.x) || low.x < 0) &&
                                        (low.y >= float(seen.y) || low.y < 0) &&
                                        (high.x < float(seen.x + seen.z) || high.x >= kResolution) &&
                                        (high.y < float(seen.y + seen.w) || high.y >= kResolution);
                    outside += !within;
                }
            }
        }
        EXPECT_GT(inMap, 1000);
        EXPECT_EQ(outside, 0);
    }
}

}  // namespace
