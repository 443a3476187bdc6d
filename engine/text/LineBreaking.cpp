/*
 * Decides whether a line may wrap between two neighbouring characters. CanBreakBetween puts the
 * pair through the character tests in a fixed order: spaces first, then punctuation that has to
 * stay with its neighbour, then ideographs, and last the hyphen. The first rule that matches
 * decides, so moving a rule changes the result. The functions keep no state and look at nothing
 * beyond the code points they are given.
 */
#include "engine/text/LineBreaking.h"

namespace engine {

bool IsWrapSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

bool IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF)       // CJK and Kangxi radicals
           || (c >= 0x3040 && c <= 0x30FF)    // kana
           || (c >= 0x3400 && c <= 0x4DBF)    // extension A
           || (c >= 0x4E00 && c <= 0x9FFF)    // unified ideographs
           || (c >= 0xAC00 && c <= 0xD7AF)    // hangul
           || (c >= 0xF900 && c <= 0xFAFF)    // compatibility ideographs
           || (c >= 0xFF01 && c <= 0xFF60)    // full-width forms
           || (c >= 0x20000 && c <= 0x3FFFF)  // supplementary planes
           || (c >= 0x3000 && c <= 0x303F);   // CJK symbols and punctuation
}

bool IsClosingPunctuation(char32_t c) {
    switch (c) {
        case ',':
        case '.':
        case '!':
        case '?':
        case ';':
        case ':':
        case ')':
        case ']':
        case '}':
        case '%':
        case 0x3001:
        case 0x3002:  // 、。
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF01:
        case 0xFF1F:  // ，．！？
        case 0xFF1B:
        case 0xFF1A:
        case 0xFF09:
        case 0xFF3D:  // ；：）］
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x300B:  // 」』】》
        case 0x3009:
        case 0x201D:
        case 0x2019:
        case 0x30FC:  // 〉”’ー
        case 0x2026:  // …
            return true;
        default:
            return false;
    }
}

bool IsOpeningPunctuation(char32_t c) {
    switch (c) {
        case '(':
        case '[':
        case '{':
        case 0xFF08:
        case 0xFF3B:  // （［
        case 0x300C:
        case 0x300E:
        case 0x3010:
        case 0x300A:  // 「『【《
        case 0x3008:
        case 0x201C:
        case 0x2018:  // 〈“‘
            return true;
        default:
            return false;
    }
}

bool CanBreakBetween(char32_t before, char32_t after) {
    // Spaces hang at the end of a line: the break comes after them, never before.
    if (IsWrapSpace(after)) return false;
    // Standing before the punctuation rule, this allows a break between a space and a following
    // ')'. U+3000 also lies in the IsIdeographic range, but is settled here as a space.
    if (IsWrapSpace(before)) return true;
    if (IsClosingPunctuation(after) || IsOpeningPunctuation(before)) return false;
    if (IsIdeographic(before) || IsIdeographic(after)) return true;
    // Two letters, digits or sprites reach this line and get no break. "well-known" may split
    // before the 'k', while a run such as "--" stays together.
    return before == '-' && after != '-';
}

}  // namespace engine
