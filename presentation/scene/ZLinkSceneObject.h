#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace KelCommon::Utils {

// Hands its scene object to the host model's observable `key` on its first frame, then removes
// itself: how a model learns where a scene part it needs sits.
class ZLinkSceneObject final : public engine::Component {
public:
    std::string key;

protected:
    void OnFirstFrame() override;
};

}  // namespace KelCommon::Utils
