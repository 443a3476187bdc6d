#pragma once

#include <string>

#include "engine/base/Trackable.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "presentation/controls/ZSignalEmitter.h"

namespace KelCommon::Controls {

// An interface button: darkens its graphic while pressed and sends `key` to its host model on
// a click (released over the same button). Released elsewhere it only lights up again.
class ZButtonFSM final : public ZSignalEmitter,
                         public engine::PointerDownHandler,
                         public engine::PointerUpHandler,
                         public engine::PointerClickHandler {
public:
    std::string key;

    static constexpr engine::Color kReleasedTint{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color kPressedTint{0.5f, 0.5f, 0.5f, 1.0f};

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnPointerClick(const engine::PointerEventData& data) override;
    std::string_view Command() const override { return key; }

protected:
    void OnAlive() override;

private:
    void Tint(const engine::Color& tint);

    engine::WeakRef<engine::Graphic> _mat;
};

}  // namespace KelCommon::Controls
