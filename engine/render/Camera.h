#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

namespace engine {

// Sees the scene from its object along the object's forward axis (+z). Draws the objects on the
// layers of its culling mask. Several cameras draw in ascending `depth`; a later camera that
// clears only depth draws over the earlier ones.
class Camera final : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 500.0f;
    Color clearColor{0.72f, 0.82f, 0.92f, 1.0f};
    ClearMode clear = ClearMode::ColorAndDepth;
    uint32_t cullingMask = 0xFFFFFFFFu;
    int depth = 0;

    // What data files may ask for; the view keeps within it whatever the fields hold.
    static constexpr float kMinFieldOfView = 1.0f;
    static constexpr float kMaxFieldOfView = 179.0f;
    static constexpr float kMinNearPlane = 0.001f;

    struct Lens {
        float fieldOfView, nearPlane, farPlane;
    };
    // The lens the view is made with: the fields, brought into a range a projection works with.
    Lens SafeLens() const;

    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
    // The view for a frame of `aspect` (width / height), from a camera-to-world matrix.
    SceneView ViewFor(const glm::mat4& cameraToWorld, float aspect) const;
};

// The scene's one directional light: it shines along its object's forward axis.
class DirectionalLight final : public Component {
public:
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 0.75f;
};

// Scene-wide look: the ambient term, the distance fog and the sun's shadows.
class RenderSettings final : public Component {
public:
    Color ambient{0.46f, 0.5f, 0.58f, 1.0f};
    FogSettings fog;
    ShadowSettings shadows;
};

}  // namespace engine
