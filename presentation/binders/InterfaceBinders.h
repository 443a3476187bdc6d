#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/text/Format.h"
#include "engine/math/Color.h"
#include "engine/text/InlineSprites.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextWarmUp.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiImage.h"
#include "presentation/binders/ZBindAbstract.h"

namespace KelCommon::Binders {

// `mask` with every placeholder ("{0}", "{1,-8:D2}") shown as the ten digits: what the mask's
// own text and a number in it need drawn.
std::string DigitsInMask(std::string_view mask);

// Shows the value in a label through `mask` ("{0}" by default; "<sprite name=cash>{0}" for money).
template <typename T>
class ZBindLabelOf : public ZBindAbstract<T, engine::Label>, public engine::LabelTextPreview {
public:
    std::string mask = "{0}";

    std::string PreviewText() const override { return DigitsInMask(mask); }

protected:
    void SetValue(const T& value) override {
        if (engine::Label* label = this->TargetComponent()) label->SetText(Core::Format(mask, value));
    }
};

class ZBindLabel final : public ZBindLabelOf<std::string> {};
class ZBindLabelFloat final : public ZBindLabelOf<float> {};
class ZBindLabelInt final : public ZBindLabelOf<int32_t> {};
// Kept for views made before labels had rich text; it drives the same label.
class ZBindLabelLegacy final : public ZBindLabelOf<std::string> {};

using SpriteSheetRef = std::shared_ptr<const engine::InlineSpriteSheet>;

// Gives the label the sheet its <sprite name=…> tags are drawn from.
class ZBindLabelIcon final : public ZBindAbstract<SpriteSheetRef, engine::Label> {
protected:
    void SetValue(const SpriteSheetRef& value) override;
};

class ZBindImageColor final : public ZBindAbstract<engine::Color, engine::UiImage> {
protected:
    void SetValue(const engine::Color& value) override;
};

class ZBindImageFill final : public ZBindAbstract<float, engine::UiImage> {
protected:
    void SetValue(const float& value) override;
};

class ZBindImageSprite final : public ZBindAbstract<engine::SpriteHandle, engine::UiImage> {
protected:
    void SetValue(const engine::SpriteHandle& value) override;
};

// A bar whose right edge follows the value (0..1) across its parent.
class ZBindProgressBar final : public ZBindAbstract<float, engine::RectTransform> {
protected:
    void SetValue(const float& value) override;
};

// A slider bound both ways: the value moves the slider, and the player moving the slider writes
// the value. The loop ends because setting a slider to the value it has raises no change.
class ZBindSlider final : public ZBindAbstract<float, engine::Slider> {
public:
    void Apply(float value);

protected:
    void OnAlive() override;
    void OnDestroyed() override;
    void SetValue(const float& value) override;

private:
    engine::WeakRef<engine::Slider> _slider;
    engine::UiEvent<float>::Id _changed = 0;
};

}  // namespace KelCommon::Binders
