/*
 * Turns a UTF-8 label into a flat list of items, with the markup already applied. ParseRichText
 * decodes the whole text, then scans it once from left to right: each '<' is offered to ReadTag,
 * and whatever is not taken as markup goes on to become line breaks or glyphs. A stack of open
 * colours stamps each item as it is added, so later stages need not know about tags. Sprite items
 * carry an index into the name list that is built along the way.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <optional>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Folds only A to Z, which is enough for the tag names and hex digits compared here; other letters
// must match exactly.
char32_t Lower(char32_t c) {
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

bool EqualsIgnoreCase(std::u32string_view a, std::u32string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

bool StartsWithIgnoreCase(std::u32string_view text, std::u32string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

std::u32string_view Trim(std::u32string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// A tag's value: bare, or in matching single or double quotes.
std::u32string_view Unquote(std::u32string_view value) {
    value = Trim(value);
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

int HexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return int(c - '0');
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return int(c - 'a') + 10;
    return -1;
}

// What one tag's text (between < and >) means.
struct Tag {
    enum class Kind { NotMarkup, ColorOpen, ColorClose, Sprite, LineBreak } kind = Kind::NotMarkup;
    Color color;
    std::u32string_view spriteName;
};

// Classifies the text between the brackets. A tag whose name fits but whose value does not, such
// as a bad colour or an empty sprite name, keeps the default NotMarkup, which makes the caller
// show it as typed. The sprite name is a view into the caller's text and must not outlive it.
Tag ReadTag(std::u32string_view body) {
    Tag tag;
    const std::u32string_view trimmed = Trim(body);
    if (EqualsIgnoreCase(trimmed, U"/color")) {
        tag.kind = Tag::Kind::ColorClose;
    } else if (EqualsIgnoreCase(trimmed, U"br") || EqualsIgnoreCase(trimmed, U"br/")) {
        tag.kind = Tag::Kind::LineBreak;
    } else if (StartsWithIgnoreCase(trimmed, U"color=")) {
        // Skips the six characters of "color="; spaces and quotes around the value are removed
        // before it is parsed.
        if (ParseHexColor(Unquote(trimmed.substr(6)), tag.color)) tag.kind = Tag::Kind::ColorOpen;
    } else if (StartsWithIgnoreCase(trimmed, U"sprite ")) {
        const std::u32string_view rest = Trim(trimmed.substr(7));
        if (StartsWithIgnoreCase(rest, U"name=")) {
            tag.spriteName = Unquote(rest.substr(5));
            if (!tag.spriteName.empty()) tag.kind = Tag::Kind::Sprite;
        }
    }
    return tag;
}

// A label names a handful of sprites; past this many different names a tag is not markup, so
// the index stays in range and the look-up stays short however long the text.
constexpr size_t kMaxSpriteNames = 256;

// The name's slot, or none when the label already names too many.
std::optional<uint16_t> SpriteIndex(RichText& text, std::u32string_view name) {
    const std::string utf8 = EncodeUtf8(name);
    auto found = std::find(text.spriteNames.begin(), text.spriteNames.end(), utf8);
    if (found != text.spriteNames.end()) return uint16_t(found - text.spriteNames.begin());
    // Tested after the search, so names already listed go on working once the table is full.
    if (text.spriteNames.size() >= kMaxSpriteNames) return std::nullopt;
    text.spriteNames.push_back(utf8);
    return uint16_t(text.spriteNames.size() - 1);
}

}  // namespace

// Writes the colour only after every digit has been read, so on failure the caller's value is
// untouched. "#f80" gives 255, 136 and 0, each divided by 255, with alpha 1.
bool ParseHexColor(std::u32string_view text, Color& color) {
    if (text.empty() || text.front() != '#') return false;
    text.remove_prefix(1);
    const size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    const bool shortForm = n <= 4;
    const size_t channels = shortForm ? n : n / 2;
    // Alpha stays 1 when the text has only three channels.
    float value[4] = {1, 1, 1, 1};
    for (size_t c = 0; c < channels; ++c) {
        int byte = 0;
        if (shortForm) {
            const int d = HexDigit(text[c]);
            if (d < 0) return false;
            // Repeats the digit, as in CSS: 8 becomes 0x88, which is 8 * 17 = 136, and f becomes
            // 255.
            byte = d * 17;
        } else {
            const int hi = HexDigit(text[2 * c]);
            const int lo = HexDigit(text[2 * c + 1]);
            if (hi < 0 || lo < 0) return false;
            byte = hi * 16 + lo;
        }
        value[c] = float(byte) / 255.0f;
    }
    color = {value[0], value[1], value[2], value[3]};
    return true;
}

RichText ParseRichText(std::string_view utf8) {
    const std::u32string text = DecodeUtf8(utf8);
    RichText out;
    // An upper bound: an item uses up at least one character, and a tag makes one item at most.
    out.items.reserve(text.size());
    std::vector<Color> colors;

    // Every item goes in through here, line breaks included, so the innermost open colour is
    // applied in one place.
    auto push = [&](RichItem item) {
        if (!colors.empty()) {
            item.hasColor = true;
            item.color = colors.back();
        }
        out.items.push_back(item);
    };
    auto item = [](RichItemKind kind) {
        RichItem made;
        made.kind = kind;
        return made;
    };
    auto lineBreak = [&] { push(item(RichItemKind::LineBreak)); };

    size_t i = 0;
    while (i < text.size()) {
        const char32_t c = text[i];
        if (c == '<') {
            // The tag ends at the first '>'; a '<' before it means this one was not a tag.
            const size_t close = text.find_first_of(U"<>", i + 1);
            if (close != std::u32string::npos && text[close] == '>') {
                const Tag tag = ReadTag(std::u32string_view(text).substr(i + 1, close - i - 1));
                bool consumed = true;
                switch (tag.kind) {
                    case Tag::Kind::ColorOpen:
                        colors.push_back(tag.color);
                        break;
                    case Tag::Kind::ColorClose:
                        // The enclosing colour comes back into force. The test is needed because
                        // pop_back on an empty vector is undefined.
                        if (!colors.empty()) colors.pop_back();
                        break;
                    case Tag::Kind::Sprite: {
                        const std::optional<uint16_t> index = SpriteIndex(out, tag.spriteName);
                        if (!index) {
                            consumed = false;
                            break;
                        }
                        RichItem sprite = item(RichItemKind::Sprite);
                        sprite.sprite = *index;
                        push(sprite);
                        break;
                    }
                    case Tag::Kind::LineBreak:
                        lineBreak();
                        break;
                    case Tag::Kind::NotMarkup:
                        consumed = false;
                        break;
                }
                // When the tag was not consumed, only its '<' is handled below, as an ordinary
                // glyph. The scan then goes on with the next character, so the rest of the tag is
                // read as plain text.
                if (consumed) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Dropped so that "\r\n" gives one line break, made by the '\n'.
        if (c == '\r') {
            ++i;
            continue;
        }
        if (c == '\n') {
            lineBreak();
            ++i;
            continue;
        }
        // Labels authored as data often carry a typed "\n" for a line break.
        if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            lineBreak();
            i += 2;
            continue;
        }
        RichItem glyph = item(RichItemKind::Glyph);
        glyph.codepoint = c;
        push(glyph);
        ++i;
    }
    return out;
}

}  // namespace engine
