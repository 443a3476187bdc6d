/*
 * Makes outside text printable by walking it one UTF-8 character at a time. Utf8CharLength
 * returning 0 marks a byte to be escaped alone, after which the walk resumes at the next byte.
 */
#include "engine/log/Quote.h"

#include <cstdio>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

void AppendHex(std::string& out, unsigned char byte) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    out += hex;
}

}  // namespace

// An escaped byte grows to four characters, so the result has the input's length exactly when
// nothing was escaped. Log::Write relies on this.
std::string EscapeInvalidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8CharLength(text.substr(i));
        if (length == 0) {
            AppendHex(out, static_cast<unsigned char>(text[i]));
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::string QuoteForLog(std::string_view text, std::size_t most) {
    std::string out = "\"";
    std::size_t i = 0;
    // The limit counts input bytes and is tested where a character starts. With a limit of 200, a
    // three-byte character starting at index 199 is still copied whole.
    while (i < text.size() && i < most) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = Utf8CharLength(text.substr(i));
        if (length == 0) {
            AppendHex(out, byte);
            ++i;
            continue;
        }
        if (length > 1) {
            out.append(text.substr(i, length));
        } else if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            AppendHex(out, byte);
        } else {
            out += static_cast<char>(byte);
        }
        i += length;
    }
    if (i >= text.size()) return out + "\"";
    return out + "…\" (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace engine
