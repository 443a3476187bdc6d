#pragma once

#include <string_view>

namespace Core::Messages {

// The toast shown when a purchase is refused for lack of coins. The first and last characters are
// the radicals U+2FA6 and U+2F9C, not the common ideographs: the text is kept exactly as the game
// has always shown it.
inline constexpr std::string_view kNotEnoughCoins = "\u2FA6\u5E01\u4E0D\u2F9C";

}  // namespace Core::Messages
