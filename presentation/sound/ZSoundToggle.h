#pragma once

#include <string>

#include "core/observable/ListenerList.h"
#include "core/observable/ObservableData.h"
#include "engine/base/Trackable.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerHandlers.h"

namespace Core::Audio {

class ModelBGM;

// The sound button, one component to drop on any interface: on an object with an Image (and a
// Label on it or under it), a tap flips the game's sound switch (the live ModelBGM, whose
// choice persists under "__sound_enabled"), and the button shows the switch's state: the label
// reads `onText` or `offText` and the image dims while the sound is off.
class ZSoundToggle final : public engine::Component,
                           public engine::PointerDownHandler,
                           public engine::PointerUpHandler,
                           public engine::PointerClickHandler {
public:
    std::string onText = "SOUND ON";
    std::string offText = "SOUND OFF";

    // The image's tint while the sound is off, and while the button is held.
    static constexpr engine::Color kOffTint{0.55f, 0.55f, 0.55f, 1.0f};
    static constexpr engine::Color kPressedTint{0.5f, 0.5f, 0.5f, 1.0f};

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnPointerClick(const engine::PointerEventData& data) override;

    // What a tap does, for keys and the driver as well.
    void Toggle();
    // What the button shows: the switch's value (false before the switch is found).
    bool ShowsOn() const { return _on; }

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    ModelBGM* Switch();
    void Show(bool on);

    engine::WeakRef<ModelBGM> _switch;
    KelCommon::Core::ObservableData<bool> _enabled{nullptr};
    KelCommon::Core::ListenerId _listener{};
    engine::WeakRef<engine::Graphic> _image;
    engine::WeakRef<engine::Label> _label;
    bool _on = false;
    bool _warned = false;
};

}  // namespace Core::Audio
