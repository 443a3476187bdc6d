#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

class InlineSpriteSheet;

std::span<const std::pair<std::string_view, HorizontalAlign>> FieldEnumNames(HorizontalAlign);
std::span<const std::pair<std::string_view, VerticalAlign>> FieldEnumNames(VerticalAlign);

// A text label: rich text (colour tags, inline sprites, line breaks) set in the game font,
// aligned and wrapped inside its rectangle. `color` is the colour of text without colour tags.
// Parsing and layout are redone only when the text, the size or the style changed.
class Label final : public Graphic {
public:
    Label() { raycastTarget = false; }

    std::string text;
    float fontSize = 36;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = true;
    float lineSpacing = 1;
    // The sprites <sprite name=…> may name; null: the default sheet ("cash", "arrow").
    std::shared_ptr<const InlineSpriteSheet> spriteSheet;

    void SetText(std::string value) { text = std::move(value); }
    const std::string& Text() const { return text; }

    // The layout for a box of `size` units (as drawn); null when there is no font.
    const TextLayout* LayoutFor(glm::vec2 size);
    const RichText& Parsed();
    // How many times the text has been laid out: stays put while nothing changes.
    int LayoutCount() const { return _layoutCount; }

    void Draw(const UiDrawContext& context, const UiRect& rect, const UiMap& map, float alpha) override;

private:
    TextStyle Style() const;

    std::string _parsedText;
    bool _parsed = false;
    RichText _rich;
    bool _laidOut = false;
    glm::vec2 _layoutBox{0};
    TextStyle _layoutStyle;
    const InlineSpriteSheet* _layoutSheet = nullptr;
    TextLayout _layout;
    int _layoutCount = 0;
};

}  // namespace engine
