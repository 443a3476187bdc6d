#pragma once

#include "core/observable/ListenerList.h"
#include "engine/base/Trackable.h"
#include "engine/scene/Component.h"

namespace KelCommon::Utils {

// Keeps a world-space canvas (a label over a station, a price tag) facing the camera and at a
// constant world size, whatever the scale of what carries it.
class RotateCanvas final : public engine::Component {
public:
    float scale = 0.02f;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    engine::WeakRef<engine::Transform> _camTransform;
    Core::ListenerId _subscription = 0;
};

// A billboard: copies the camera's world rotation every frame.
class ZBindLookRotation final : public engine::Component {
protected:
    void OnFrame() override;
};

}  // namespace KelCommon::Utils
