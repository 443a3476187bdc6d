/*
 * Converts between UTF-8 bytes and code points, replacing whatever is malformed with U+FFFD
 * instead of failing. DecodeAt reads one character and reports how many bytes it used; DecodeUtf8
 * steps through a text with it, and Utf8CharLength uses it to measure the first character. In the
 * other direction, EncodeUtf8 appends one code point after another through AppendUtf8.
 */
#include "engine/text/Utf8.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

namespace {

// One character at `i`: its code point (U+FFFD when malformed) and how many bytes it took.
struct Decoded {
    char32_t value;
    size_t taken;
    // Tells a decoding error from a U+FFFD that is properly encoded in the text.
    bool valid;
};

// Needs i inside the text. It takes at least one byte even on an error, so a caller that steps by
// `taken` gets to the end.
Decoded DecodeAt(std::string_view text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        return {lead, 1, true};
    } else if ((lead & 0xE0) == 0xC0) {
        // The lead byte gives the length and the top bits; `minimum` is the smallest value that
        // needs this length. For C3 A9 the value is 3 << 6 | 0x29 = 0xE9.
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        // A stray continuation byte, or a lead of 0xF8 and above, counts as an error of one byte.
        return {kReplacement, 1, false};
    }
    int taken = 1;
    while (taken < length && i + taken < text.size() &&
           IsContinuation(static_cast<unsigned char>(text[i + taken]))) {
        value = (value << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
        ++taken;
    }
    // A short sequence is one error; the byte that cut it short starts afresh.
    const bool complete = taken == length;
    // Refuses overlong forms, surrogates and values past the Unicode range. C0 80 decodes to 0,
    // below its minimum of 0x80, so both bytes together become one U+FFFD.
    const bool valid =
        complete && value >= minimum && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
    return {valid ? value : kReplacement, static_cast<size_t>(taken), valid};
}

}  // namespace

std::size_t Utf8CharLength(std::string_view text) {
    if (text.empty()) return 0;
    const Decoded decoded = DecodeAt(text, 0);
    // Zero means empty or malformed, so callers must not step by the result unchecked.
    return decoded.valid ? decoded.taken : 0;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const Decoded decoded = DecodeAt(text, i);
        out.push_back(decoded.value);
        i += decoded.taken;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t codepoint) {
    // Surrogates and values out of range have no UTF-8 form, so they are replaced before the
    // length is chosen.
    if (codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) codepoint = kReplacement;
    if (codepoint < 0x80) {
        out.push_back(static_cast<char>(codepoint));
    } else if (codepoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codepoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
    } else if (codepoint < 0x10000) {
        // Six bits go into each continuation byte and the rest into the lead: U+20AC becomes E2 82
        // AC.
        out.push_back(static_cast<char>(0xE0 | (codepoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codepoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    // A lower bound of one byte per character; the string grows for text beyond ASCII.
    out.reserve(text.size());
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

}  // namespace engine
