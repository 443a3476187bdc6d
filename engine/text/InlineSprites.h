#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/IconPainter.h"

namespace engine {

// An icon that sits in a line of text (<sprite name=cash>), painted at the pixel size it is
// shown. Its box is measured in ems of the label's font size.
struct InlineSprite {
    std::string name;
    float height = 1.0f;                      // ems
    float aspect = 1.0f;                      // width ÷ height
    float descent = 0.12f;                    // ems below the baseline
    float spacing = 0.08f;                    // ems of room after it
    bool tinted = false;                      // takes the text's colour (a white icon) rather than its own
    std::function<void(IconPainter&)> paint;  // paints the whole image, whatever its size
    uint64_t id = 0;                          // process-unique, set by the sheet; the glyph cache keys on it
};

// The inline sprites a label can name. Labels share the default sheet unless given another.
class InlineSpriteSheet {
public:
    void Add(InlineSprite sprite);
    const InlineSprite* Find(std::string_view name) const;
    const std::vector<InlineSprite>& Sprites() const { return _sprites; }

    // "cash" (a green banknote) and "arrow" (a green arrow pointing right).
    static std::shared_ptr<const InlineSpriteSheet> Default();

private:
    std::vector<InlineSprite> _sprites;
};

// The painters behind the default sheet, for interface images that show the same icons.
void PaintCashIcon(IconPainter& painter);
void PaintArrowIcon(IconPainter& painter);

}  // namespace engine
