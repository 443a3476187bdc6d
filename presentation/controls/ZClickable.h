#pragma once

#include <string>

#include "presentation/controls/ZSignalEmitter.h"

namespace KelCommon::Controls {

// A 3D object the player can tap; the touch input calls OnClick on what its ray hits.
class IClickable {
public:
    virtual ~IClickable() = default;
    virtual void OnClick() = 0;
};

// Sends `key` to its host model when tapped.
class ZClickable final : public ZSignalEmitter, public IClickable {
public:
    std::string key;

    void OnClick() override { Emit(key); }
    std::string_view Command() const override { return key; }
};

}  // namespace KelCommon::Controls
