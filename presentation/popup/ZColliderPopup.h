#pragma once

#include "engine/scene/Component.h"
#include "presentation/popup/PopupData.h"

namespace Core::UI {

// Opens the registered popup with `popup` when any body enters its trigger volume.
class ZColliderPopup final : public engine::Component {
public:
    PopupData popup;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Core::UI
