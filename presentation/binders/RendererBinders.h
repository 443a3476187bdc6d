#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/binders/ZBindAbstract.h"

namespace KelCommon::Binders {

using MaterialRef = std::shared_ptr<engine::Material>;
using MeshRef = std::shared_ptr<const engine::Mesh>;

// Gives the renderer the material the value holds (a null value leaves it as it is).
class ZBindMaterial final : public ZBindAbstract<MaterialRef, engine::MeshRenderer> {
protected:
    void SetValue(const MaterialRef& value) override;
};

class ZBindMesh final : public ZBindAbstract<MeshRef, engine::MeshRenderer> {
protected:
    void SetValue(const MeshRef& value) override;
};

class ZBindSkinnedMaterial final : public ZBindAbstract<MaterialRef, engine::SkinnedMeshRenderer> {
protected:
    void SetValue(const MaterialRef& value) override;
};

class ZBindSkinnedMesh final : public ZBindAbstract<MeshRef, engine::SkinnedMeshRenderer> {
protected:
    void SetValue(const MeshRef& value) override;
};

// Tints a flat world-space sprite: the colour of the renderer's own material (a quad's).
class ZBindSpriteColor final : public ZBindAbstract<engine::Color, engine::MeshRenderer> {
protected:
    void SetValue(const engine::Color& value) override;
};

}  // namespace KelCommon::Binders
