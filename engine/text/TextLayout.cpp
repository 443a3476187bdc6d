/*
 * Places rich text in a box in three passes. LayoutText first asks the metrics for the advance of
 * each item, then BreakLines cuts the items into index ranges by those advances, and last each
 * range is trimmed of spaces, aligned and written out as placed items. The advances array runs
 * parallel to the text's items, and both passes after the first index it the same way.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/LineBreaking.h"

namespace engine {

namespace {

// Room for rounding: a line that is exactly the box's width must not wrap.
constexpr float kFitTolerance = 0.01f;

struct LineSpan {
    size_t first = 0;  // item indices [first, end)
    size_t end = 0;
};

char32_t BreakClass(const RichItem& item) {
    return item.kind == RichItemKind::Sprite ? kSpriteCharacter : item.codepoint;
}

bool IsSpaceItem(const RichItem& item) {
    return item.kind == RichItemKind::Glyph && IsWrapSpace(item.codepoint);
}

// Greedy: items are added to the line until one does not fit. At 10 units each and a width of 30,
// "ab cd" hangs its space at the edge, overflows at 'c', and gives the ranges [0, 3) and [3, 5).
// The ranges keep their spaces; LayoutText trims them.
std::vector<LineSpan> BreakLines(const RichText& text, const std::vector<float>& advances, float maxWidth,
                                 bool wrap) {
    const auto& items = text.items;
    std::vector<LineSpan> lines;
    size_t lineStart = 0;
    size_t lastBreak = 0;  // a new line may start here; lineStart means none yet
    float width = 0;

    auto widthOf = [&](size_t from, size_t to) {
        float sum = 0;
        for (size_t k = from; k < to; ++k) sum += advances[k];
        return sum;
    };

    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind == RichItemKind::LineBreak) {
            // The line break item belongs to neither range. A break at the very end of the text
            // therefore leaves an empty last line.
            lines.push_back({lineStart, i});
            lineStart = lastBreak = i + 1;
            width = 0;
            continue;
        }
        // Because i is past lineStart, the item before it is on the same line and cannot be a line
        // break.
        if (i > lineStart && CanBreakBetween(BreakClass(items[i - 1]), BreakClass(items[i]))) lastBreak = i;
        // Spaces may hang past the edge; anything else that does not fit moves down.
        while (wrap && !IsSpaceItem(items[i]) && i > lineStart &&
               width + advances[i] > maxWidth + kFitTolerance) {
            // Without an earlier opportunity the word is cut before this item. The loop may run
            // twice: with widths 5, 5 (a space), 20 and 20 in a box of 30, the last item first
            // breaks after the space, then, as 20 + 20 is still too wide, breaks again before
            // itself. An item wider than the box gets a line of its own, since i > lineStart ends
            // the loop.
            const size_t breakAt = lastBreak > lineStart ? lastBreak : i;
            lines.push_back({lineStart, breakAt});
            lineStart = lastBreak = breakAt;
            // Items between the break and this one move to the new line, so their width has to be
            // counted again.
            width = widthOf(lineStart, i);
        }
        width += advances[i];
    }
    // Runs for empty text too, so there is at least one span and spans.size() - 1 in LayoutText
    // cannot wrap around.
    lines.push_back({lineStart, items.size()});
    return lines;
}

}  // namespace

TextLayout LayoutText(const RichText& text, const TextStyle& style, glm::vec2 box, TextMetrics& metrics) {
    TextLayout layout;
    const float size = style.fontSize;
    layout.metrics = metrics.Line(size);
    layout.spriteBoxes.reserve(text.spriteNames.size());
    for (const auto& name : text.spriteNames) layout.spriteBoxes.push_back(metrics.Sprite(name, size));

    std::vector<float> advances(text.items.size(), 0.0f);
    for (size_t i = 0; i < text.items.size(); ++i) {
        const RichItem& item = text.items[i];
        if (item.kind == RichItemKind::Glyph) {
            advances[i] = metrics.Advance(item.codepoint, size);
        } else if (item.kind == RichItemKind::Sprite) {
            advances[i] = layout.spriteBoxes[item.sprite].advance;
        }
    }

    const std::vector<LineSpan> spans = BreakLines(text, advances, box.x, style.wrap);
    const float lineHeight = layout.metrics.lineHeight * style.lineSpacing;
    const float ascender = layout.metrics.ascender;
    // Line spacing stretches only the steps between baselines. Three lines with a step of 40,
    // ascender 30 and descender -10 take 2 * 40 + 40 = 120.
    layout.height = float(spans.size() - 1) * lineHeight + (ascender - layout.metrics.descender);
    switch (style.vertical) {
        case VerticalAlign::Top:
            layout.top = 0;
            break;
        case VerticalAlign::Middle:
            // Goes negative for text taller than the box, which then sticks out equally above and
            // below: height 120 in a box of 100 starts at -10.
            layout.top = (box.y - layout.height) * 0.5f;
            break;
        case VerticalAlign::Bottom:
            layout.top = box.y - layout.height;
            break;
    }

    layout.items.reserve(text.items.size());
    layout.lines.reserve(spans.size());
    for (size_t l = 0; l < spans.size(); ++l) {
        const LineSpan span = spans[l];
        // A wrapped line does not begin with the spaces it broke at.
        size_t first = span.first;
        // Spaces typed at the start of the text or after an explicit break are kept as an indent.
        // A line after the first starts past index 0, so looking one item back is in range.
        if (l > 0 && text.items[span.first - 1].kind != RichItemKind::LineBreak) {
            while (first < span.end && IsSpaceItem(text.items[first])) ++first;
        }
        size_t last = span.end;
        while (last > first && IsSpaceItem(text.items[last - 1])) --last;

        PlacedLine line;
        for (size_t k = first; k < last; ++k) line.width += advances[k];
        switch (style.horizontal) {
            case HorizontalAlign::Left:
                line.left = 0;
                break;
            case HorizontalAlign::Center:
                line.left = (box.x - line.width) * 0.5f;
                break;
            case HorizontalAlign::Right:
                line.left = box.x - line.width;
                break;
        }
        line.baseline = layout.top + ascender + float(l) * lineHeight;
        layout.widest = std::max(layout.widest, line.width);

        float x = line.left;
        for (size_t k = first; k < last; ++k) {
            const RichItem& item = text.items[k];
            if (!IsSpaceItem(item)) {
                PlacedItem placed;
                placed.kind = item.kind;
                placed.hasColor = item.hasColor;
                placed.color = item.color;
                placed.sprite = item.sprite;
                placed.codepoint = item.codepoint;
                placed.pen = {x, line.baseline};
                placed.advance = advances[k];
                placed.line = int(l);
                layout.items.push_back(placed);
            }
            // Outside the test above, so a space still moves the pen although it is not listed.
            x += advances[k];
        }
        // Added even when no item is left on the line, so that PlacedItem::line stays a valid
        // index into this list.
        layout.lines.push_back(line);
    }
    return layout;
}

}  // namespace engine
