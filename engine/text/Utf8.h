#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Decodes UTF-8 into code points. Malformed bytes (stray continuation bytes, truncated or
// overlong sequences, surrogates, values above U+10FFFF) each become U+FFFD, so text from a
// broken data file still shows where it went wrong instead of vanishing.
std::u32string DecodeUtf8(std::string_view text);

// The length in bytes of the well-formed UTF-8 character at the start of `text`, or 0 (empty, or
// malformed as DecodeUtf8 counts it).
std::size_t Utf8CharLength(std::string_view text);

// Appends the UTF-8 form of one code point (U+FFFD for values that are not characters).
void AppendUtf8(std::string& out, char32_t codepoint);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
