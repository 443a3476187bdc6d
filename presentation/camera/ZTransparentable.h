#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

namespace Core::View {

// Lets a mesh turn see-through for a moment and fade back: SetTransparent swaps in `transpMat`
// at 10 % opacity, which then eases back to the mesh's own colour and, once nearly opaque,
// returns to its own material. Offered to animation and editor events.
class ZTransparentable final : public engine::Component {
public:
    std::shared_ptr<engine::Material> transpMat;
    engine::Color originColor;
    std::shared_ptr<engine::Material> idleMat;
    bool idle = true;

    static constexpr float kTransparentAlpha = 0.1f;
    static constexpr float kRestoreAlpha = 0.9f;

    void SetTransparent();

protected:
    void OnAlive() override;
    void OnFrame() override;

private:
    engine::WeakRef<engine::MeshRenderer> _mr;
};

}  // namespace Core::View
