/*
 * Connects the interface's C++ types to prefabs. RegisterUiComponents gives the factory a
 * component name for each type, with field names bound to pointers to members. Two kinds of field
 * get their support here: CanvasRenderMode through a table of names, and sprites through a codec
 * that turns JSON into a SpriteHandle. The codec draws on the process-wide UiResources, so loading
 * a prefab can put sprites into the atlas shared by the canvases.
 */
#include "engine/ui/UiComponents.h"

#include <array>

#include "engine/prefab/ComponentFactory.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiFieldCodecs.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiResources.h"

namespace engine {

// The unnamed parameter only selects the overload by enum type; its value is not read. A mode
// added to the enum needs its own pair here, and the array's count raised with it.
std::span<const std::pair<std::string_view, CanvasRenderMode>> FieldEnumNames(CanvasRenderMode) {
    // Static, because the returned span only points at the array and must outlive the call.
    static constexpr std::array<std::pair<std::string_view, CanvasRenderMode>, 2> names{
        {{"ScreenSpace", CanvasRenderMode::ScreenSpace}, {"WorldSpace", CanvasRenderMode::WorldSpace}}};
    return names;
}

// Null and a found name both end in an AssignValue stored in `apply`. The failure paths return
// before touching `apply`, so a bad value leaves it as the caller passed it.
bool FieldCodec<SpriteHandle>::Parse(const nlohmann::json& value, FieldReader& reader,
                                     FieldApply<SpriteHandle>& apply) {
    if (value.is_null()) {
        apply = AssignValue(SpriteHandle());
        return true;
    }
    if (!value.is_string())
        return reader.Expected(
            "a sprite name (rounded, rounded_small, pill, circle, ring, cash, arrow, white) or a PNG path "
            "without .png",
            value);
    // A reader without a store has no data folder, so the lookup is then given an empty path.
    const std::filesystem::path folder =
        reader.Store() ? reader.Store()->DataFolder() : std::filesystem::path();
    std::string error;
    SpriteHandle sprite = UiResources::Shared().Sprites().Find(value.get<std::string>(), folder, error);
    if (!sprite) return reader.Fail(error);
    apply = AssignValue(sprite);
    return true;
}

// The strings are the names prefabs use, separate from the C++ names: renaming a member needs no
// prefab change, while changing a string does.
void RegisterUiComponents(ComponentFactory& factory) {
    factory.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    factory.Register<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("referenceWidth", &Canvas::referenceWidth)
        .Field("worldSize", &Canvas::worldSize)
        .Field("pixelsPerUnit", &Canvas::pixelsPerUnit)
        .Field("planeDistance", &Canvas::planeDistance);
    factory.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    factory.Register<GraphicRaycaster>("GraphicRaycaster");
    // The prefab name is "Image" although the class is UiImage. `color` and `raycastTarget` are
    // inherited, not declared in UiImage itself.
    factory.Register<UiImage>("Image")
        .Field("color", &UiImage::color)
        .Field("raycastTarget", &UiImage::raycastTarget)
        .Field("sprite", &UiImage::sprite)
        .Field("imageType", &UiImage::imageType)
        .Field("fillMethod", &UiImage::fillMethod)
        .Field("fillOrigin", &UiImage::fillOrigin)
        .Field("fillAmount", &UiImage::fillAmount)
        .Field("preserveAspect", &UiImage::preserveAspect);
    factory.Register<Label>("Label")
        .Field("text", &Label::text)
        .Field("fontSize", &Label::fontSize)
        .Field("color", &Label::color)
        .Field("horizontal", &Label::horizontal)
        .Field("vertical", &Label::vertical)
        .Field("wrap", &Label::wrap)
        .Field("lineSpacing", &Label::lineSpacing)
        .Field("raycastTarget", &Label::raycastTarget);
    factory.Register<Slider>("Slider")
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("interactable", &Slider::interactable)
        .Field("value", &Slider::value)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect);
    factory.Register<Button>("Button")
        .Field("pressedTint", &Button::pressedTint)
        .Field("interactable", &Button::interactable);
}

}  // namespace engine
