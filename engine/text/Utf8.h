#pragma once

#include <string>
#include <string_view>

namespace engine {

// Decodes UTF-8 into code points. Malformed bytes (stray continuation bytes, truncated or
// overlong sequences, surrogates, values above U+10FFFF) each become U+FFFD, so text from a
// broken data file still shows where it went wrong instead of vanishing.
std::u32string DecodeUtf8(std::string_view text);

// Bytes from outside (a damaged save, a broken file) made fit for one log line: valid UTF-8 is
// kept as it is; each byte of a malformed sequence and each control character is written as
// "\xNN", and a backslash as "\\", so the line is valid UTF-8 and the bytes can be read back.
std::string EscapeForLog(std::string_view bytes);

// Appends the UTF-8 form of one code point (U+FFFD for values that are not characters).
void AppendUtf8(std::string& out, char32_t codepoint);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
