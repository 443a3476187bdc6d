#include "engine/ui/Label.h"

#include <array>
#include <cmath>

#include "engine/text/FontMetrics.h"
#include "engine/text/InlineSprites.h"
#include "engine/text/TextDrawing.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiResources.h"

namespace engine {

std::span<const std::pair<std::string_view, HorizontalAlign>> FieldEnumNames(HorizontalAlign) {
    static constexpr std::array<std::pair<std::string_view, HorizontalAlign>, 3> names{
        {{"Left", HorizontalAlign::Left},
         {"Center", HorizontalAlign::Center},
         {"Right", HorizontalAlign::Right}}};
    return names;
}

std::span<const std::pair<std::string_view, VerticalAlign>> FieldEnumNames(VerticalAlign) {
    static constexpr std::array<std::pair<std::string_view, VerticalAlign>, 3> names{
        {{"Top", VerticalAlign::Top}, {"Middle", VerticalAlign::Middle}, {"Bottom", VerticalAlign::Bottom}}};
    return names;
}

namespace {

// NaN never equals itself; a size or box that is NaN must still count as unchanged, or the label
// would be laid out again every frame.
bool Same(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool SameBox(glm::vec2 a, glm::vec2 b) {
    return Same(a.x, b.x) && Same(a.y, b.y);
}

bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return Same(a.fontSize, b.fontSize) && a.horizontal == b.horizontal && a.vertical == b.vertical &&
           a.wrap == b.wrap && Same(a.lineSpacing, b.lineSpacing);
}

}  // namespace

TextStyle Label::Style() const {
    TextStyle style;
    // A size that is not a positive number sets nothing rather than text of no defined size.
    style.fontSize = std::isfinite(fontSize) && fontSize > 0 ? fontSize : 0;
    style.horizontal = horizontal;
    style.vertical = vertical;
    style.wrap = wrap;
    style.lineSpacing = std::isfinite(lineSpacing) ? lineSpacing : 1;
    return style;
}

const RichText& Label::Parsed() {
    if (!_parsed || _parsedText != text) {
        _rich = ParseRichText(text);
        _parsedText = text;
        _parsed = true;
        _laidOut = false;
    }
    return _rich;
}

const TextLayout* Label::LayoutFor(glm::vec2 size) {
    FontFace* font = UiResources::Shared().Font();
    if (!font) return nullptr;
    const RichText& rich = Parsed();
    const InlineSpriteSheet* sheet = spriteSheet ? spriteSheet.get() : InlineSpriteSheet::Default().get();
    const TextStyle style = Style();
    if (!_laidOut || !SameBox(size, _layoutBox) || !SameStyle(style, _layoutStyle) || sheet != _layoutSheet) {
        FontTextMetrics metrics(*font, sheet);
        _layout = LayoutText(rich, style, size, metrics);
        _layoutBox = size;
        _layoutStyle = style;
        _layoutSheet = sheet;
        _laidOut = true;
        ++_layoutCount;
    }
    return &_layout;
}

void Label::Draw(const UiDrawContext& context, const UiRect& rect, const UiMap& map, float alpha) {
    if (text.empty() || !context.glyphs) return;
    const UiRect shown = map.Apply(rect);
    // A rectangle that is nowhere (NaN anchors or scale) has no place to put the text.
    if (!std::isfinite(shown.min.x) || !std::isfinite(shown.min.y) || !std::isfinite(shown.size.x) ||
        !std::isfinite(shown.size.y))
        return;
    const TextLayout* layout = LayoutFor(rect.size);
    if (!layout) return;
    TextDrawParams params;
    params.origin = context.ToPixels(glm::vec2(shown.min.x, shown.Max().y));
    params.scale = context.scale * map.scale.x;
    params.fontSize = _layoutStyle.fontSize;
    // The label's own alpha fades coloured runs too, as a fading toast needs.
    const Color own = ShownColor(alpha);
    params.color = {own.r, own.g, own.b, 1.0f};
    params.alpha = own.a;
    DrawTextLayout(context.batch, *layout, _rich, _layoutSheet, *context.glyphs, params);
}

}  // namespace engine
