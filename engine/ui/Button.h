#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A plain clickable control for engine-side screens (the advert overlay, tools): darkens the
// graphic on its object while pressed and calls its listeners on click.
class Button final : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler {
public:
    Color pressedTint{0.75f, 0.75f, 0.75f, 1};
    bool interactable = true;

    UiEvent<int>& OnClick() { return _clicked; }
    int ClickCount() const { return _clicks; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

private:
    void SetTint(Color tint);

    UiEvent<int> _clicked;
    int _clicks = 0;
};

}  // namespace engine
