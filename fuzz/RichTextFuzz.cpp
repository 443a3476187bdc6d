// A label's text as the interface meets it: any bytes parsed as markup, then laid out with the
// game's font in a box and style the first bytes choose.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/text/FontFace.h"
#include "engine/text/FontMetrics.h"
#include "engine/text/GameFont.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "fuzz/FuzzSupport.h"

namespace {

engine::FontFace& Font() {
    static std::unique_ptr<engine::FontFace> font = [] {
        std::string error;
        auto opened = engine::OpenGameFont("", error);
        if (!opened) fuzzing::Fail(error);
        return opened;
    }();
    return *font;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fuzzing::QuietLog quiet;
    if (size < 3) return 0;
    engine::TextStyle style;
    style.fontSize = 1.0f + data[0] % 96;
    style.horizontal = static_cast<engine::HorizontalAlign>(data[1] % 3);
    style.vertical = static_cast<engine::VerticalAlign>((data[1] / 3) % 3);
    style.wrap = (data[1] & 0x80) != 0;
    style.lineSpacing = 0.5f + (data[2] % 8) * 0.25f;
    const glm::vec2 box{data[2] * 4.0f, 40.0f + (data[0] ^ data[2]) * 2.0f};

    const engine::RichText text = engine::ParseRichText(fuzzing::AsText(data + 3, size - 3));
    for (const auto& item : text.items) {
        if (item.kind == engine::RichItemKind::Sprite && item.sprite >= text.spriteNames.size())
            fuzzing::Fail("a sprite item indexes past the sprite names");
    }
    engine::FontTextMetrics metrics(Font(), nullptr);
    (void)engine::LayoutText(text, style, box, metrics);
    return 0;
}
