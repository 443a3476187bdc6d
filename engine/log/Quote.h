#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// How much of an outside value a log line quotes: enough to recognise it, never a screenful.
inline constexpr std::size_t kQuotedBytes = 200;

// `text` in double quotes for a log line: bytes that are not UTF-8, control characters, quotes and
// backslashes escaped (\xNN, \n, \", \\); a value longer than `most` bytes is cut at a character
// boundary and followed by its length: "abc…" (50000000 bytes).
std::string QuoteForLog(std::string_view text, std::size_t most = kQuotedBytes);

// `text` with every byte that is not part of a well-formed UTF-8 character written as \xNN.
std::string EscapeInvalidUtf8(std::string_view text);

}  // namespace engine
