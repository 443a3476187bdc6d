#pragma once

#include <string>
#include <vector>

#include "engine/input/KeyCodes.h"
#include "presentation/controls/ZSignalEmitter.h"

namespace KelCommon::Controls {

// A keyboard shortcut for a button: sends `key` to its host model in a frame where any of `keys`
// went down (a gamepad's Start arrives as Escape), while the screen it sits on is fully shown, so
// a screen fading out or hidden answers no key.
class ZKeySignal final : public ZSignalEmitter {
public:
    std::vector<engine::KeyCode> keys;
    std::string key;

    bool Shown() const;

protected:
    void OnFrame() override;
};

}  // namespace KelCommon::Controls
