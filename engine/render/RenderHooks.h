#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class QuadBatch;

// Implemented by a component that draws into the 2D layer over the 3D pass: a screen-space
// canvas. Called once per rendered frame for every such component that is enabled on an active
// object, in ascending OverlayOrder (equal orders: scene order), all into one batch.
class OverlayDrawer {
public:
    virtual ~OverlayDrawer() = default;
    virtual int OverlayOrder() const { return 0; }
    // `screenSize`: the render size in pixels, which the batch's coordinates cover.
    virtual void DrawOverlay(QuadBatch& batch, glm::ivec2 screenSize) = 0;
};

// Implemented by a component that draws a canvas in the 3D pass: it fills `batch` in the
// canvas's own pixel units and sets where those sit in the world. Depth-tested against the
// scene, blended, culled by its object's layer like a mesh. Return false to draw nothing.
class WorldCanvasDrawer {
public:
    virtual ~WorldCanvasDrawer() = default;
    virtual bool DrawWorldCanvas(QuadBatch& batch, glm::mat4& canvasToWorld) = 0;
};

// Implemented by a component that moves its object at the physics rate (a rigid body): the
// object's pose for drawing, `interpolation` (0..1) of the way from the previous physics state
// to the current one. The object's children are drawn relative to it. False: use the transform.
class RenderPoseSource {
public:
    virtual ~RenderPoseSource() = default;
    virtual bool RenderPose(float interpolation, glm::vec3& position, glm::quat& rotation) const = 0;
};

}  // namespace engine
