/*
 * Opens the default font file, or one the caller names, through FontFace::Open, asking for the
 * same family either way.
 */
#include "engine/text/GameFont.h"

#include "engine/text/FontFace.h"

namespace engine {

std::unique_ptr<FontFace> OpenGameFont(const std::string& path, std::string& error) {
    const bool useDefault = path.empty();
    const std::string file = useDefault ? std::string(kGameFontPath) : path;
    auto font = FontFace::Open(file, kGameFontFamily, error);
    if (!font) {
        // Appended, because the reason from Open already names the file.
        error += useDefault ? " (install the fonts-noto-cjk package, or pass --font PATH)"
                            : " (given with --font)";
    }
    return font;
}

}  // namespace engine
