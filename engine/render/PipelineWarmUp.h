#pragma once

#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/QuadBatch.h"

namespace engine {

class Mesh;
class Renderer;
class Texture;

// Gets the graphics driver to build its code for each way the renderer draws (lit opaque, its
// shadow pass, lit transparent, world canvases plain and from a texture, particles) before a
// scene needs it. A software rasteriser builds that code at the first draw made with a new
// state, which costs several frames' worth of time at once: drawn here, one kind a frame while
// a cover (the splash) is up, the first frame of the scene behind it pays nothing of it.
// Each kind is drawn with one triangle that covers no pixel, into the frame being drawn (the
// driver's code depends on the target's format too), so the picture does not change.
class PipelineWarmUp {
public:
    static constexpr int kSteps = 6;

    PipelineWarmUp();
    ~PipelineWarmUp();
    PipelineWarmUp(const PipelineWarmUp&) = delete;
    PipelineWarmUp& operator=(const PipelineWarmUp&) = delete;

    // Asks for the steps not made yet to be drawn, one each Step. Once all are made, asking
    // again does nothing: the driver keeps what it built.
    void Start() { _running = _next < kSteps; }
    bool Running() const { return _running; }
    int StepsMade() const { return _next; }
    // Draws the next step into the frame begun on `renderer` (after its views, before the 2D
    // layer). Nothing when not running.
    void Step(Renderer& renderer);

private:
    std::shared_ptr<const Mesh> _point;  // a triangle of three equal corners
    std::unique_ptr<Texture> _texture;   // a texture like an atlas page's (colour, smoothed)
    Material _opaque;
    Material _transparent;
    QuadBatch _plain;
    QuadBatch _textured;
    DrawList _list;
    int _next = 0;
    bool _running = false;
};

}  // namespace engine
