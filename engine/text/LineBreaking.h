#pragma once

namespace engine {

// Where a line may wrap. Latin text wraps at spaces (and after a hyphen); Chinese and Japanese
// text may wrap between any two characters, except that closing punctuation never starts a
// line and opening punctuation never ends one.
bool IsWrapSpace(char32_t c);
// Characters set in ideographic cells: CJK ideographs and radicals, kana, hangul, full-width forms.
bool IsIdeographic(char32_t c);
bool IsClosingPunctuation(char32_t c);
bool IsOpeningPunctuation(char32_t c);

// Whether a soft break may fall between `before` and `after` (two consecutive items; an inline
// sprite is passed as kSpriteCharacter and behaves like a letter).
bool CanBreakBetween(char32_t before, char32_t after);

inline constexpr char32_t kSpriteCharacter = 0xFFFC;  // the object replacement character

}  // namespace engine
