/*
 * Draws an interface image as one to nine textured quads. Draw maps the layout rectangle to canvas
 * units, builds the pieces (a 3 × 3 grid for a bordered sprite, otherwise one), clips them to the
 * filled part and sends what is left to the batch. Each step works on upright rectangles; the
 * map's turn is applied only to the final corners. Rectangles count y upwards while v0 is the top
 * of the texture, so vertical texture coordinates run against y throughout.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiDrawContext.h"

namespace engine {

std::span<const std::pair<std::string_view, ImageType>> FieldEnumNames(ImageType) {
    // Static storage keeps the returned span valid after the call.
    static constexpr std::array<std::pair<std::string_view, ImageType>, 3> names{
        {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}}};
    return names;
}

std::span<const std::pair<std::string_view, FillMethod>> FieldEnumNames(FillMethod) {
    static constexpr std::array<std::pair<std::string_view, FillMethod>, 2> names{
        {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}}};
    return names;
}

namespace {

// A piece of the image: where it goes (canvas units, y up) and which part of the texture,
// with v0 at the piece's top edge.
struct Piece {
    UiRect rect;
    UvRect uv;
};

// At most nine pieces (a sliced sprite); kept on the stack, as images draw every frame.
struct Pieces {
    Piece items[9];
    int count = 0;
    // There is no bounds check: callers must add nine at most. SlicePieces adds up to 3 × 3, and
    // an unsliced image adds one.
    void Add(const Piece& piece) { items[count++] = piece; }
};

// The border holds left, bottom, right and top in x, y, z and w. Corners keep their size, the
// edges stretch along one axis and the middle along both.
void SlicePieces(const Sprite& sprite, const UiRect& rect, glm::vec2 scale, Pieces& out) {
    // Borders in canvas units; shrunk together (keeping round corners round) when they would overlap.
    glm::vec4 border = sprite.border * glm::vec4(scale.x, scale.y, scale.x, scale.y);
    // One factor serves both axes, the smaller winning. With borders of 16 left and right in a
    // rectangle 20 wide, fit is 20 / 32 = 0.625, so each becomes 10 and the middle column has no
    // width left.
    float fit = 1.0f;
    if (border.x + border.z > rect.size.x) fit = std::min(fit, rect.size.x / (border.x + border.z));
    if (border.y + border.w > rect.size.y) fit = std::min(fit, rect.size.y / (border.y + border.w));
    border *= fit;
    const UvRect& uv = sprite.region.uv;
    const glm::vec2 uvPerPixel{(uv.u1 - uv.u0) / sprite.size.x, (uv.v1 - uv.v0) / sprite.size.y};
    const float xs[4] = {rect.min.x, rect.min.x + border.x, rect.Max().x - border.z, rect.Max().x};
    // Texture cuts use the sprite's own border, not the shrunk one, so a corner that had to shrink
    // still shows its whole picture instead of being cropped.
    const float us[4] = {uv.u0, uv.u0 + sprite.border.x * uvPerPixel.x,
                         uv.u1 - sprite.border.z * uvPerPixel.x, uv.u1};
    // Bottom-up, so the bottom row of pieces takes the image's bottom rows.
    const float ys[4] = {rect.min.y, rect.min.y + border.y, rect.Max().y - border.w, rect.Max().y};
    const float vs[4] = {uv.v1, uv.v1 - sprite.border.y * uvPerPixel.y,
                         uv.v0 + sprite.border.w * uvPerPixel.y, uv.v0};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const UiRect piece{{xs[i], ys[j]}, {xs[i + 1] - xs[i], ys[j + 1] - ys[j]}};
            // A zero border, or borders that use up the rectangle, leave empty rows or columns
            // that need no quad.
            if (piece.size.x <= 0 || piece.size.y <= 0) continue;
            // Row j runs from ys[j] up to ys[j + 1], so its top edge takes vs[j + 1] as v0 and its
            // bottom edge vs[j] as v1.
            out.Add({piece, {us[i], vs[j + 1], us[i + 1], vs[j]}});
        }
    }
}

// Keeps the part of a piece between `low` and `high` on one axis, texture coordinates following.
bool ClipPiece(Piece& piece, int axis, float low, float high) {
    const float start = piece.rect.min[axis];
    const float end = start + piece.rect.size[axis];
    const float from = std::max(start, low);
    const float to = std::min(end, high);
    // Nothing of the piece lies in the range. Returning here also keeps a piece of no length from
    // reaching the divisions below.
    if (to <= from) return false;
    // The kept part as fractions of the piece. A piece from 0 to 100 clipped to 0..25 gives a = 0
    // and b = 0.25, so it keeps the first quarter of its texture.
    const float a = (from - start) / (end - start);
    const float b = (to - start) / (end - start);
    if (axis == 0) {
        const float u0 = piece.uv.u0, u1 = piece.uv.u1;
        piece.uv.u0 = u0 + (u1 - u0) * a;
        piece.uv.u1 = u0 + (u1 - u0) * b;
    } else {
        // Upwards in the rectangle is towards v0.
        const float bottom = piece.uv.v1, top = piece.uv.v0;
        piece.uv.v1 = bottom + (top - bottom) * a;
        piece.uv.v0 = bottom + (top - bottom) * b;
    }
    piece.rect.min[axis] = from;
    piece.rect.size[axis] = to - from;
    return true;
}

}  // namespace

void UiImage::Draw(const UiDrawContext& context, const UiRect& layoutRect, const UiMap& map, float alpha) {
    const Color shown = ShownColor(alpha);
    UiRect rect = map.Apply(layoutRect);
    // An element scaled to 0 stops here, which also keeps the aspect division below from dividing
    // by a zero height.
    if (shown.a <= 0 || rect.size.x <= 0 || rect.size.y <= 0) return;
    const Sprite* drawn = sprite ? sprite.get() : context.white;
    if (!drawn) return;

    Pieces pieces;
    // Filled takes this path too when the sprite has borders. A Sliced sprite without borders is
    // stretched whole, like a Simple one.
    if (imageType != ImageType::Simple && drawn->HasBorder()) {
        SlicePieces(*drawn, rect, map.scale, pieces);
    } else {
        // Asks for `sprite` itself, so a flat colour drawn with the white texel covers the full
        // rectangle whatever its shape.
        if (imageType == ImageType::Simple && preserveAspect && sprite && drawn->size.x > 0 &&
            drawn->size.y > 0) {
            const float aspect = drawn->size.x / drawn->size.y;
            // The side that is too long is cut down and the result centred. A square sprite in a
            // 200 × 100 rectangle has 2 > 1, so it becomes 100 × 100 with 50 free on either side.
            const glm::vec2 fitted = rect.size.x / rect.size.y > aspect
                                         ? glm::vec2(rect.size.y * aspect, rect.size.y)
                                         : glm::vec2(rect.size.x, rect.size.x / aspect);
            rect = {rect.Center() - fitted * 0.5f, fitted};
        }
        pieces.Add({rect, drawn->region.uv});
    }

    if (imageType == ImageType::Filled) {
        // NaN is handled first because std::clamp would pass it through.
        const float amount = std::isnan(fillAmount) ? 0.0f : std::clamp(fillAmount, 0.0f, 1.0f);
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        const float length = rect.size[axis] * amount;
        // With a width of 200 and an amount of 0.25, origin 0 keeps the left 50 units and any
        // other origin the right 50. The range is measured on the whole image, so the fill edge
        // may cut through a border piece.
        const float low = fillOrigin == 0 ? rect.min[axis] : rect.Max()[axis] - length;
        const float high = fillOrigin == 0 ? rect.min[axis] + length : rect.Max()[axis];
        int kept = 0;
        for (int i = 0; i < pieces.count; ++i) {
            // Surviving pieces move to the front in place. `kept` never passes `i`, so no piece is
            // overwritten before it is read.
            if (ClipPiece(pieces.items[i], axis, low, high)) pieces.items[kept++] = pieces.items[i];
        }
        pieces.count = kept;
    }
    for (int i = 0; i < pieces.count; ++i) {
        const Piece& piece = pieces.items[i];
        // Unturned images, including those only scaled, take the plain rectangle call and skip the
        // corner maths.
        if (map.turn.IsIdentity()) {
            context.batch.DrawQuad(context.ToPixels(piece.rect), piece.uv, drawn->region.texture, shown);
            continue;
        }
        // Clockwise from the top-left on screen, as the batch takes them.
        const glm::vec2 min = piece.rect.min, max = piece.rect.Max();
        const glm::vec2 corners[4] = {context.ToPixels(map.turn.Apply({min.x, max.y})),
                                      context.ToPixels(map.turn.Apply({max.x, max.y})),
                                      context.ToPixels(map.turn.Apply({max.x, min.y})),
                                      context.ToPixels(map.turn.Apply({min.x, min.y}))};
        context.batch.DrawQuad(corners, piece.uv, drawn->region.texture, shown);
    }
}

}  // namespace engine
