#pragma once

#include <memory>

#include "core/observable/ListenerList.h"
#include "core/tasks/EZ.h"
#include "engine/base/Trackable.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "presentation/camera/AlertMessage.h"

namespace Core::View {

// Shows alert messages on a label in front of the camera: each pops in over a quarter of its
// time, stays half of it and shrinks away in the last quarter, then its onHide runs. A new
// message cuts the one showing short (whose onHide then never runs).
class ZCameraOverlay final : public engine::Component {
public:
    engine::WeakRef<engine::Label> alertLabel;
    std::shared_ptr<KelCommon::Core::EZ::EZQueue> ez;

    void InvokeMessage(const AlertMessage& alert);

protected:
    void OnAlive() override;
    void OnDestroyed() override;

private:
    void Pose(float scale, const engine::Color& from, const engine::Color& to);

    KelCommon::Core::ListenerId _subscription = 0;
};

}  // namespace Core::View
