/*
 * Applies bound values to labels, images, bars and sliders, and works out the preview text for
 * label masks. Most binders here only write to their target, and skip the write when it is gone.
 * The slider binder also listens to its slider and sends changes back to the observable, so it has
 * a second subscription to undo.
 */
#include "presentation/binders/InterfaceBinders.h"

#include <glm/vec2.hpp>

#include "engine/scene/SceneObject.h"

namespace KelCommon::Binders {

std::string DigitsInMask(std::string_view mask) {
    std::string out;
    for (size_t i = 0; i < mask.size(); ++i) {
        // Doubled braces are escapes and have to be tested before a single one: "{{0}}" gives
        // "{0}", while "x{0:D2}" gives "x0123456789".
        if (mask[i] == '{' && i + 1 < mask.size() && mask[i + 1] == '{') {
            out += '{';
            ++i;
        } else if (mask[i] == '}' && i + 1 < mask.size() && mask[i + 1] == '}') {
            out += '}';
            ++i;
        } else if (mask[i] == '{') {
            const size_t close = mask.find('}', i);
            // A placeholder that is never closed is copied as it stands, to the end of the mask.
            if (close == std::string_view::npos) {
                out += mask.substr(i);
                break;
            }
            out += "0123456789";
            i = close;
        } else {
            out += mask[i];
        }
    }
    return out;
}

void ZBindLabelIcon::SetValue(const SpriteSheetRef& value) {
    if (engine::Label* label = TargetComponent()) label->spriteSheet = value;
}

void ZBindImageColor::SetValue(const engine::Color& value) {
    if (engine::UiImage* image = TargetComponent()) image->color = value;
}

void ZBindImageFill::SetValue(const float& value) {
    if (engine::UiImage* image = TargetComponent()) image->fillAmount = value;
}

void ZBindImageSprite::SetValue(const engine::SpriteHandle& value) {
    if (engine::UiImage* image = TargetComponent()) image->sprite = value;
}

void ZBindProgressBar::SetValue(const float& value) {
    // Only the right anchor moves with the value: 0.3 puts it at 30% of the parent's width. The
    // value is not clamped.
    if (engine::RectTransform* bar = TargetComponent()) bar->anchorMax = glm::vec2(value, 0.5f);
}

void ZBindSlider::OnAlive() {
    // Looked up here because TargetComponent() stays null until the first frame.
    engine::Slider* slider = GetObject().FindComponent<engine::Slider>();
    _slider = engine::WeakRef<engine::Slider>::To(slider);
    if (!slider) return;
    _changed = slider->OnValueChanged().Add([self = engine::WeakRef<ZBindSlider>::To(this)](float value) {
        if (ZBindSlider* binder = self.Get()) binder->Apply(value);
    });
}

void ZBindSlider::OnDestroyed() {
    if (engine::Slider* slider = _slider.Get()) slider->OnValueChanged().Remove(_changed);
    // The base version removes the observable's listener, and this override replaces it, so it
    // must be called.
    ZBindAbstract::OnDestroyed();
}

void ZBindSlider::Apply(float value) {
    // The observable is empty before the first frame and after a failed lookup; slider moves are
    // then not written anywhere.
    if (Observable()) Observable().SetValue(value);
}

void ZBindSlider::SetValue(const float& value) {
    if (engine::Slider* slider = TargetComponent()) slider->SetValue(value);
}

}  // namespace KelCommon::Binders
