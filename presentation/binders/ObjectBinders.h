#pragma once

#include "presentation/binders/ZBindAbstract.h"

namespace KelCommon::Binders {

// Shows its own object while the value is true (hidden instead with `invert`).
class ZBindActive final : public ZBindAbstract<bool, engine::SceneObject> {
public:
    bool invert = false;

protected:
    void SetValue(const bool& value) override;
};

}  // namespace KelCommon::Binders
