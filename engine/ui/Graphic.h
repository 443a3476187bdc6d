#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

struct UiDrawContext;

// Something a canvas draws for an element: an image or a label. `color` is its own colour;
// the tint (what a button sets to show it is pressed) multiplies it, and so does every canvas
// group above. With raycastTarget the pointer can hit it, even where it is transparent.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    void SetTint(Color tint) { _tint = tint; }
    Color Tint() const { return _tint; }
    // color × tint, with the alpha of the canvas groups above.
    Color ShownColor(float alpha) const {
        return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a * alpha};
    }

    // `rect` is the element's layout rectangle and `map` takes it to canvas units.
    virtual void Draw(const UiDrawContext& context, const UiRect& rect, const UiMap& map, float alpha) = 0;

private:
    Color _tint = Color::White();
};

}  // namespace engine
