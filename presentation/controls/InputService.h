#pragma once

#include <cstdint>
#include <vector>

#include "core/interfaces/IInput.h"
#include "core/observable/ListenerList.h"
#include "engine/input/KeyCodes.h"
#include "engine/scene/Component.h"

namespace KelCommon::Controls {

// Reports presses of the keys a scene watches (`usedKeys`, in that order) to its listeners.
class InputService final : public engine::Component, public IInput {
public:
    std::vector<engine::KeyCode> usedKeys;

    Core::ListenerList<int32_t>& Listeners() override { return _listeners; }

protected:
    void OnAlive() override;
    void OnFrame() override;

private:
    Core::ListenerList<int32_t> _listeners;
};

}  // namespace KelCommon::Controls
