#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace City::Traffic {

// Dresses its object's mesh in one of `materials`, picked at random on the first frame, so a
// crowd of one template does not look cloned. The material is shared, not copied.
class RandomMat final : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Material>> materials;

protected:
    void OnFirstFrame() override;
};

}  // namespace City::Traffic
