#include "engine/render/PipelineWarmUp.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Where the warm-up's camera looks from: the origin along +z; its one point stands in front.
constexpr glm::vec3 kPoint{0.0f, 0.0f, 2.0f};

std::shared_ptr<const Mesh> PointTriangle() {
    MeshData data;
    data.positions.assign(3, glm::vec3(0.0f));
    data.normals.assign(3, glm::vec3(0.0f, 1.0f, 0.0f));
    data.indices = {0, 1, 2};
    return std::make_shared<Mesh>("warm-up point", std::move(data));
}

void AddPointQuad(QuadBatch& batch, const Texture* texture) {
    batch.DrawQuad(PixelRect{0, 0, 0, 0}, UvRect{}, texture, Color::White());
}

}  // namespace

PipelineWarmUp::PipelineWarmUp()
    : _point(PointTriangle()),
      _texture(std::make_unique<Texture>(1, 1, TextureFormat::Rgba8, std::vector<uint8_t>(4, 0))) {
    _transparent.transparent = true;
    _transparent.color.a = 0.5f;
    AddPointQuad(_plain, nullptr);
    AddPointQuad(_textured, _texture.get());
}

PipelineWarmUp::~PipelineWarmUp() = default;

void PipelineWarmUp::Step(Renderer& renderer) {
    if (!_running) return;
    if (_wait > 0) {
        --_wait;
        return;
    }
    SceneView view = MakeSceneView(glm::mat4(1.0f), 60.0f, 1.0f, 0.1f, 10.0f);
    view.clear = ClearMode::Nothing;
    view.shadows.enabled = false;
    const glm::mat4 at = glm::translate(glm::mat4(1.0f), kPoint);
    _list.Clear();
    switch (_next) {
        case 0:  // lit, opaque
            _list.meshes.push_back({_point.get(), &_opaque, at, 0.0f});
            break;
        case 1:  // the sun's depth pass (and lit opaque again, made already)
            view.shadows.enabled = true;
            _list.meshes.push_back({_point.get(), &_opaque, at, 0.0f});
            break;
        case 2:  // lit, blended
            _list.meshes.push_back({_point.get(), &_transparent, at, 0.0f});
            break;
        case 3:  // a world canvas's flat quads
            _list.canvases.push_back({&_plain, at});
            break;
        case 4:  // a world canvas's text and icons
            _list.canvases.push_back({&_textured, at});
            break;
        default:  // particles
            for (int corner = 0; corner < 4; ++corner)
                _list.particles.push_back({kPoint, {0, 0}, Color::White()});
            break;
    }
    renderer.DrawScene(view, _list);
    if (++_next == kSteps) _running = false;
}

}  // namespace engine
