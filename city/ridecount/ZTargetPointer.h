#pragma once

#include "core/interfaces/ICompass.h"
#include "core/registry/ObservableService.h"
#include "engine/scene/Component.h"

namespace City::Compass {

// The on-screen pointer: after every frame's updates it turns, level, towards the compass target.
class ZTargetPointer final : public engine::Component {
public:
    // How fast it turns: the share of the remaining turn taken per second of frame time.
    static constexpr float kTurnRate = 10.0f;

protected:
    void OnAfterFrame() override;

private:
    KelCommon::Core::ObservableService<ICompass> _compass;
};

}  // namespace City::Compass
