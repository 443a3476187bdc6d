#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/ui/Sprite.h"

namespace engine {

class TextureAtlas;

// The interface's sprites by name. Built in, painted on first use:
//   "rounded"        panel with 24-pixel corners (sliced)
//   "rounded_small"  panel with 12-pixel corners (sliced)
//   "pill"           fully rounded ends, for buttons and bars (sliced)
//   "circle", "ring" a disc and a circle outline (joystick base and knob)
//   "cash", "arrow"  the inline text icons as images
//   "white"          one opaque pixel: flat colour that batches with everything else
// Any other name is a PNG under the data folder: "icons/fuel" → <data>/icons/fuel.png.
class SpriteLibrary {
public:
    explicit SpriteLibrary(TextureAtlas& atlas) : _atlas(atlas) {}

    // Null (with the reason) when the name is neither built in nor a readable PNG.
    SpriteHandle Find(std::string_view name, const std::filesystem::path& dataFolder, std::string& error);
    // Built-in sprites only; asserts on an unknown name.
    SpriteHandle BuiltIn(std::string_view name);
    bool IsBuiltIn(std::string_view name) const;

private:
    SpriteHandle Paint(std::string_view name);
    SpriteHandle Add(std::string name, int width, int height, const uint8_t* rgba, glm::vec4 border);

    TextureAtlas& _atlas;
    std::map<std::string, SpriteHandle, std::less<>> _sprites;
};

}  // namespace engine
