#pragma once

#include "engine/scene/Component.h"

namespace Tutorial {

// A one-shot hint: gone at the first tap or click anywhere.
class ZTutorialHint final : public engine::Component {
protected:
    void OnFrame() override;
};

}  // namespace Tutorial
