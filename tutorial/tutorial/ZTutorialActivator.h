#pragma once

#include <cstdint>

#include "core/interfaces/ITutorial.h"
#include "core/observable/ListenerList.h"
#include "core/observable/ObservableData.h"
#include "core/registry/ObservableService.h"
#include "engine/scene/Component.h"

namespace Tutorial {

// Unlocks its object step by step: from the tutorial's step `unlockStep` on the object is active,
// before it inactive. It keeps its scene state until the first step, and must start active, or it
// never gets the first frame in which it subscribes.
class ZTutorialActivator final : public engine::Component {
public:
    int32_t unlockStep = 0;

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void OnStep(int32_t step);

    KelCommon::Core::ObservableService<ITutorial> _tutorial;
    KelCommon::Core::ObservableData<int32_t> _steps = nullptr;
    KelCommon::Core::ListenerId _subscription = 0;
};

}  // namespace Tutorial
