#pragma once

#include <memory>
#include <string>

namespace engine {

class FontFace;

// The game's one typeface: Noto Sans CJK SC from the system's font package, which carries every
// character the game shows (the Kangxi radicals in "⾦币不⾜" included).
inline constexpr const char* kGameFontPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
inline constexpr const char* kGameFontFamily = "Noto Sans CJK SC";

// Opens `path` (empty: the installed default). On failure the reason names the file and says
// how to get the font (install the package or pass --font PATH).
std::unique_ptr<FontFace> OpenGameFont(const std::string& path, std::string& error);

}  // namespace engine
