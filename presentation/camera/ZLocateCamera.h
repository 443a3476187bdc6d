#pragma once

#include "core/observable/ListenerList.h"
#include "engine/base/Trackable.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"

namespace Core::View {

// Points its canvas at the registered camera, and again whenever another one registers.
class ZLocateCamera final : public engine::Component {
protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    engine::WeakRef<engine::Canvas> _canvas;
    KelCommon::Core::ListenerId _subscription = 0;
};

}  // namespace Core::View
