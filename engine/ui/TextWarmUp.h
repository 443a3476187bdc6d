#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class GlyphCache;
class InlineSpriteSheet;
class Prefab;
struct InlineSprite;

// Implemented by a component that writes its object's label while the game runs (a binder): the
// text it may write, numbers standing as every digit, so that its glyphs can be made ahead.
class LabelTextPreview {
public:
    virtual ~LabelTextPreview() = default;
    virtual std::string PreviewText() const = 0;
};

// Makes the glyphs and inline icons a scene's labels will show before the scene is built, a few
// a frame, while a cover (the splash) hides the frames: the scene's first frame then finds them
// in the atlas instead of rendering every big title and price at once. What is queued is read
// from the scene's template: each label on a canvas, at the pixel size its canvas and the scales
// above it draw it, with its own text and what the components beside it preview.
class TextWarmUp {
public:
    // A step makes glyphs until about this many pixels of them (a glyph counts its pixel size
    // squared), and always at least one: eight 128-pixel letters, well under a millisecond, so
    // that a garage's sixty-odd big letters and digits are made within the cover's 0.3 s.
    static constexpr float kPixelsPerStep = 8 * 128.0f * 128.0f;

    TextWarmUp();
    ~TextWarmUp();
    TextWarmUp(const TextWarmUp&) = delete;
    TextWarmUp& operator=(const TextWarmUp&) = delete;

    // Queues what `prefab`'s labels show on a screen of `screenPixels`, in place of what was
    // queued before (the scene coming next is the one that counts).
    void Queue(const Prefab& prefab, glm::ivec2 screenPixels);
    // Makes the next queued glyphs not made yet, within kPixelsPerStep. Returns how many it made.
    int Step(GlyphCache& glyphs);
    // Queued and not looked at yet (some may have been made since by drawing).
    size_t Pending() const { return _pieces.size() - _next; }

private:
    struct Piece {
        char32_t codepoint = 0;  // a glyph when sprite is null
        float pixelSize = 0;
        const InlineSprite* sprite = nullptr;
        int width = 0;
        int height = 0;
    };
    void AddLabelText(const std::string& markup, float fontSize, float scale,
                      const std::shared_ptr<const InlineSpriteSheet>& sheet);

    std::vector<Piece> _pieces;
    std::unordered_set<uint64_t> _queued;
    // The sheets the queued sprites belong to, held while they are queued.
    std::vector<std::shared_ptr<const InlineSpriteSheet>> _sheets;
    size_t _next = 0;
};

}  // namespace engine
