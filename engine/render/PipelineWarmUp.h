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
    // The frame that puts the cover up and the one that first draws it (which builds the 2D
    // layer's code and sends the font's page) are left alone: the program's first frame is its
    // start-up time, and the cover's first would pay twice.
    static constexpr int kFramesBeforeFirstStep = 2;

    PipelineWarmUp();
    ~PipelineWarmUp();
    PipelineWarmUp(const PipelineWarmUp&) = delete;
    PipelineWarmUp& operator=(const PipelineWarmUp&) = delete;

    // Asks for the steps not made yet to be drawn, one each Step. Once all are made, asking
    // again does nothing: the driver keeps what it built.
    void Start() {
        if (_running || _next == kSteps) return;
        _running = true;
        _wait = kFramesBeforeFirstStep;
    }
    bool Running() const { return _running; }
    int StepsMade() const { return _next; }
    // Draws the next step into the frame begun on `renderer` (after its views, before the 2D
    // layer). Nothing when not running, nor in the first frames after Start.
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
    int _wait = 0;
    bool _running = false;
};

}  // namespace engine
