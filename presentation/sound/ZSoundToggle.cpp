/*
 * Draws the sound button and forwards its taps to the ModelBGM found in the world. A click runs
 * Toggle, which signals the switch; the switch flips its Enabled value, and the listener added in
 * OnFirstFrame redraws the button through Show. Toggle does not redraw anything itself, so a
 * change made by the key reaches the button by the same path as a tap.
 */
#include "presentation/sound/ZSoundToggle.h"

#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiImage.h"
#include "presentation/sound/ModelBGM.h"

namespace Core::Audio {

void ZSoundToggle::OnFirstFrame() {
    _image = engine::WeakRef<engine::Graphic>::To(GetObject().FindComponent<engine::UiImage>());
    engine::Label* label = GetObject().FindComponent<engine::Label>();
    if (!label) label = GetObject().FindComponentInChildren<engine::Label>();
    _label = engine::WeakRef<engine::Label>::To(label);
    if (ModelBGM* bgm = Switch()) {
        // Kept as a member so that OnDestroyed can remove the listener without looking for the
        // switch again.
        _enabled = bgm->Enabled;
        _listener = _enabled.Listeners().Add([this](const bool& on) { Show(on); });
        Show(_enabled.Value());
    } else {
        Show(false);
    }
}

void ZSoundToggle::OnDestroyed() {
    // The listener captures `this`, so it must be removed before the button is gone. `_enabled`
    // starts out null and stays so when the first frame found no switch.
    if (_enabled) _enabled.Listeners().Remove(_listener);
}

ModelBGM* ZSoundToggle::Switch() {
    // The world is searched again whenever the cached reference is empty or its target has gone;
    // the warning is logged once per button.
    if (ModelBGM* bgm = _switch.Get()) return bgm;
    ModelBGM* bgm = GetWorld().FindComponentAnywhere<ModelBGM>();
    if (!bgm && !_warned) {
        _warned = true;
        engine::Log::Warning("ZSoundToggle at " + GetObject().Path() +
                             ": no ModelBGM in the scene, so the sound button switches nothing");
    }
    _switch = engine::WeakRef<ModelBGM>::To(bgm);
    return bgm;
}

void ZSoundToggle::Show(bool on) {
    // Remembered so that OnPointerUp can bring back the look that the pressed tint replaced.
    _on = on;
    if (engine::Label* label = _label.Get()) label->SetText(on ? onText : offText);
    if (engine::Graphic* image = _image.Get()) image->SetTint(on ? engine::Color::White() : kOffTint);
}

void ZSoundToggle::Toggle() {
    ModelBGM* bgm = Switch();
    if (!bgm) return;
    bgm->Signal(std::string("sound"));
    // Heard only when the sound has just come on: the switch itself mutes everything else.
    engine::PlayEffect(GetWorld(), "click");
}

void ZSoundToggle::OnPointerDown(const engine::PointerEventData&) {
    if (engine::Graphic* image = _image.Get()) image->SetTint(kPressedTint);
}

void ZSoundToggle::OnPointerUp(const engine::PointerEventData&) {
    Show(_on);
}

void ZSoundToggle::OnPointerClick(const engine::PointerEventData&) {
    Toggle();
}

}  // namespace Core::Audio
