#pragma once

#include "engine/scene/Component.h"

namespace Tutorial {

// A one-shot hint: gone once the player touches or drags anywhere (a click, a tap, a finger moving).
class ZTutorialHint final : public engine::Component {
protected:
    void OnFrame() override;
};

}  // namespace Tutorial
