#pragma once

#include <cmath>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/math/Color.h"

namespace engine {

class Mesh;
class QuadBatch;
struct Material;

// False when any element is NaN or infinite: such a pose cannot be drawn (or sorted by distance).
inline bool IsFinite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (!std::isfinite(m[c][r])) return false;
        }
    }
    return true;
}

// One mesh to draw. The pointers must stay valid until the frame has been drawn.
struct MeshDraw {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    float morphWeight = 0;  // 0..1 of the morph target
};

// A vertex of camera-facing particle quads, already in world space.
struct ParticleVertex {
    glm::vec3 position;
    glm::vec2 uv;  // 0..1 across the quad: the shader rounds it into a soft disc
    Color color;
};

// A canvas drawn in the 3D pass: its batch's pixel coordinates are mapped into the world.
struct WorldCanvasDraw {
    const QuadBatch* batch = nullptr;
    glm::mat4 canvasToWorld{1.0f};
};

// Everything one camera sees in a frame, gathered before drawing.
struct DrawList {
    std::vector<MeshDraw> meshes;
    std::vector<ParticleVertex> particles;  // four a quad
    std::vector<WorldCanvasDraw> canvases;

    void Clear() {
        meshes.clear();
        particles.clear();
        canvases.clear();
    }
};

// The scene's one directional light and its ambient term.
struct LightSettings {
    glm::vec3 direction{0.4f, -0.8f, 0.45f};  // the way the light travels
    Color color{1.0f, 0.97f, 0.9f, 1.0f};
    float intensity = 1.0f;
    Color ambient{0.42f, 0.45f, 0.52f, 1.0f};
};

// Linear distance fog from `start` to `end` world units from the camera.
struct FogSettings {
    bool enabled = true;
    Color color{0.72f, 0.82f, 0.92f, 1.0f};
    float start = 25.0f;
    float end = 90.0f;

    template <typename Table>
    static void DescribeFields(Table& table) {
        table.Field("enabled", &FogSettings::enabled)
            .Field("color", &FogSettings::color)
            .Field("start", &FogSettings::start)
            .Field("end", &FogSettings::end);
    }
};

// The sun's shadows: drawn out to `distance` from the camera (no farther than the fog's end),
// taking `strength` (0..1) of the sunlight away where something stands in its way.
struct ShadowSettings {
    bool enabled = true;
    float strength = 0.7f;
    float distance = 30.0f;

    template <typename Table>
    static void DescribeFields(Table& table) {
        table.Field("enabled", &ShadowSettings::enabled)
            .Field("strength", &ShadowSettings::strength)
            .Field("distance", &ShadowSettings::distance);
    }
};

enum class ClearMode { ColorAndDepth, DepthOnly, Nothing };
// Names in data files: "ColorAndDepth", "DepthOnly", "Nothing".
std::span<const std::pair<std::string_view, ClearMode>> FieldEnumNames(ClearMode);

// Where one camera looks from and how its frame starts.
struct SceneView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0};
    Color clearColor{0.72f, 0.82f, 0.92f, 1.0f};
    ClearMode clear = ClearMode::ColorAndDepth;
    LightSettings light;
    FogSettings fog;
    ShadowSettings shadows;
};

// A left-handed camera (+z forward, y up) at `cameraToWorld` with a vertical field of view.
SceneView MakeSceneView(const glm::mat4& cameraToWorld, float verticalFovDegrees, float aspect,
                        float nearPlane, float farPlane);

}  // namespace engine
