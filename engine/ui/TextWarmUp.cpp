/*
 * Works out from a prefab, without building its scene, which glyphs and icons its labels will
 * need, then makes them in small steps. Queue walks the nodes once, carrying visibility and pixel
 * scale from parent to child, and AddLabelText lays each text out to list its pieces. Step
 * consumes that list through _next, an index that survives between calls. _pieces, _queued,
 * _sheets and _next are reset together, both when Queue starts and when Step reaches the end.
 */
#include "engine/ui/TextWarmUp.h"

#include <cmath>

#include "engine/prefab/ComponentFactory.h"
#include "engine/prefab/Prefab.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/InlineSprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// How a node of the template is drawn: not at all, or on a canvas at `scale` pixels per unit.
struct NodeDraw {
    bool drawn = true;
    float scale = 0;  // 0: on no canvas
};

template <typename T>
bool IsA(const PrefabComponent& spec) {
    // Tests the type's prototype, so no instance is made just to ask what a component is.
    return dynamic_cast<const T*>(&spec.type->Prototype()) != nullptr;
}

// A detached instance holding the template's values (references stay empty).
std::unique_ptr<Component> Detached(const PrefabComponent& spec) {
    std::unique_ptr<Component> component = spec.type->Create();
    for (const auto& field : spec.fields) field(*component, InstanceLinks{});
    return component;
}

// The top bit marks sprite keys, which keeps them apart from glyph keys in _queued.
constexpr uint64_t kSpriteKey = uint64_t(1) << 63;

}  // namespace

TextWarmUp::TextWarmUp() = default;
TextWarmUp::~TextWarmUp() = default;

void TextWarmUp::Queue(const Prefab& prefab, glm::ivec2 screenPixels) {
    _pieces.clear();
    _queued.clear();
    _sheets.clear();
    _next = 0;
    const std::vector<PrefabNode>& nodes = prefab.Nodes();
    std::vector<NodeDraw> draws(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const PrefabNode& node = nodes[i];
        NodeDraw parent;
        // Relies on parents coming before their children in the list; with any other index the
        // node is treated as a root.
        if (node.parent != PrefabNode::kNoParent && node.parent < i) parent = draws[node.parent];
        NodeDraw& draw = draws[i];
        draw.drawn = parent.drawn && node.active;
        if (!draw.drawn) continue;
        // The placement of an element scales by its own scale when it has a rectangle; a root
        // canvas starts the scale afresh, at its density.
        bool hasRect = false;
        for (const auto& spec : node.components) hasRect = hasRect || IsA<RectTransform>(*spec);
        // 0 means no canvas yet and is passed on unchanged. Under a canvas at 2 pixels per unit, a
        // node with scale.x 0.5 draws at 1.
        draw.scale = parent.scale > 0 && hasRect ? parent.scale * node.scale.x : parent.scale;
        for (const auto& spec : node.components) {
            if (IsA<Canvas>(*spec)) {
                if (!spec->enabled) draw.drawn = false;
                // Only a canvas with no scale above it sets one; a nested canvas keeps the scale
                // it inherited.
                if (parent.scale <= 0 && spec->enabled) {
                    auto canvas = Detached(*spec);
                    draw.scale = static_cast<const Canvas&>(*canvas).DrawScale(screenPixels);
                }
            } else if (IsA<CanvasGroup>(*spec) && spec->enabled) {
                auto group = Detached(*spec);
                // Written as a negation so that a NaN alpha counts as hidden too.
                if (!(static_cast<const CanvasGroup&>(*group).alpha > 0.0f)) draw.drawn = false;
            }
        }
        if (!draw.drawn || draw.scale <= 0) continue;
        for (const auto& spec : node.components) {
            if (!spec->enabled || !IsA<Label>(*spec)) continue;
            auto held = Detached(*spec);
            const Label& label = static_cast<const Label&>(*held);
            const auto sheet = label.spriteSheet ? label.spriteSheet : InlineSpriteSheet::Default();
            AddLabelText(label.text, label.fontSize, draw.scale, sheet);
            for (const auto& other : node.components) {
                if (!other->enabled || !IsA<LabelTextPreview>(*other)) continue;
                auto preview = Detached(*other);
                // LabelTextPreview is not derived from Component, so it takes a dynamic_cast to
                // cross over to it.
                AddLabelText(dynamic_cast<const LabelTextPreview&>(*preview).PreviewText(), label.fontSize,
                             draw.scale, sheet);
            }
        }
    }
}

// What DrawTextLayout asks the cache for when it draws this text at this scale.
void TextWarmUp::AddLabelText(const std::string& markup, float fontSize, float scale,
                              const std::shared_ptr<const InlineSpriteSheet>& sheet) {
    const float pixelSize = fontSize * scale;
    if (markup.empty() || !(pixelSize >= 1.0f)) return;
    Label label;
    label.text = markup;
    label.fontSize = fontSize;
    // No wrapping and a huge box, so that the layout doesn't depend on the label's rectangle,
    // which is not known here.
    label.wrap = false;
    label.spriteSheet = sheet;
    const TextLayout* layout = label.LayoutFor({1e6f, 1e6f});
    if (!layout) return;
    const RichText& rich = label.Parsed();
    bool sheetHeld = false;
    for (const PlacedItem& item : layout->items) {
        Piece piece;
        uint64_t key = 0;
        if (item.kind == RichItemKind::Glyph) {
            piece.codepoint = item.codepoint;
            piece.pixelSize = pixelSize;
            // Sizes are told apart to a quarter pixel: 54 becomes 216 in the upper half, with the
            // codepoint in the lower.
            key = (uint64_t(std::lround(pixelSize * 4.0f)) << 32) | uint64_t(item.codepoint);
        } else if (item.kind == RichItemKind::Sprite && item.sprite < rich.spriteNames.size()) {
            piece.sprite = sheet->Find(rich.spriteNames[item.sprite]);
            const SpriteBox& box = layout->spriteBoxes[item.sprite];
            piece.width = int(std::lround(box.width * scale));
            piece.height = int(std::lround(box.height * scale));
            if (!piece.sprite || piece.width < 1 || piece.height < 1) continue;
            key = kSpriteKey | (piece.sprite->id << 32) | (uint64_t(piece.width & 0xFFFF) << 16) |
                  uint64_t(piece.height & 0xFFFF);
            if (!sheetHeld) {
                // Pieces hold bare sprite pointers, so the sheet is kept alive with them; once per
                // label is enough.
                _sheets.push_back(sheet);
                sheetHeld = true;
            }
        } else {
            continue;
        }
        if (_queued.insert(key).second) _pieces.push_back(piece);
    }
}

int TextWarmUp::Step(GlyphCache& glyphs) {
    int made = 0;
    float spent = 0;
    while (_next < _pieces.size()) {
        const Piece& piece = _pieces[_next];
        const bool held = piece.sprite ? glyphs.HoldsSprite(*piece.sprite, piece.width, piece.height)
                                       : glyphs.HoldsGlyph(piece.codepoint, piece.pixelSize);
        if (!held) {
            const float cost =
                piece.sprite ? float(piece.width) * float(piece.height) : piece.pixelSize * piece.pixelSize;
            // The first piece made skips the budget, so one larger than it cannot stall the queue.
            // Breaking leaves _next on the piece that did not fit, and the next call starts there.
            if (made > 0 && spent + cost > kPixelsPerStep) break;
            if (piece.sprite) {
                glyphs.Sprite(*piece.sprite, piece.width, piece.height);
            } else {
                glyphs.Glyph(piece.codepoint, piece.pixelSize);
            }
            spent += cost;
            ++made;
        }
        ++_next;
    }
    if (_next == _pieces.size()) {
        _pieces.clear();
        _queued.clear();
        _sheets.clear();
        _next = 0;
    }
    return made;
}

}  // namespace engine
