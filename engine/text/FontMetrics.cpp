#include "engine/text/FontMetrics.h"

#include <set>
#include <string>

#include "engine/log/Log.h"
#include "engine/text/FontFace.h"
#include "engine/text/InlineSprites.h"

namespace engine {

float FontTextMetrics::Advance(char32_t codepoint, float size) {
    return _font.Advance(codepoint, size);
}

LineMetrics FontTextMetrics::Line(float size) {
    return _font.Line(size);
}

SpriteBox FontTextMetrics::Sprite(std::string_view name, float size) {
    const InlineSprite* sprite = _sprites ? _sprites->Find(name) : nullptr;
    if (!sprite) {
        // Once per name; text that makes up new names for ever stops being warned about
        // rather than growing the list for ever.
        static std::set<std::string, std::less<>> warned;
        constexpr size_t kMaxWarned = 256;
        if (warned.size() < kMaxWarned && warned.insert(std::string(name)).second)
            Log::Warning("Unknown inline sprite '" + std::string(name) + "'");
        return {};
    }
    SpriteBox box;
    box.height = sprite->height * size;
    box.width = box.height * sprite->aspect;
    box.descent = sprite->descent * size;
    box.advance = box.width + sprite->spacing * size;
    return box;
}

}  // namespace engine
