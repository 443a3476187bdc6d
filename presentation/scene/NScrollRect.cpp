/*
 * Moves a panel with the pointer and settles it after release. OnBeginDrag stops a running tween,
 * OnDrag shifts the content and records the step, and OnEndDrag passes the final step to Release,
 * which pulls the panel to an edge, lets it glide or leaves it where it is. A glide ends by
 * calling Release again with no movement, so a panel carried past an edge is snapped back.
 * `_motion` holds the current tween, and Release stops the old one before starting another.
 */
#include "presentation/scene/NScrollRect.h"

#include <glm/geometric.hpp>

#include "engine/scene/SceneObject.h"

namespace KelCommon::Utils {

void NScrollRect::OnAlive() {
    _content = engine::WeakRef<engine::RectTransform>::To(GetObject().FindComponent<engine::RectTransform>());
}

glm::vec2 NScrollRect::Movement(const engine::PointerEventData& data) const {
    // Dividing by the canvas scale turns screen movement into content units: at scale 2 with the
    // default axis locks, a delta of (10, 30) becomes (0, 15). A scale of zero or less counts as
    // 1.
    glm::vec2 movement = data.delta / (data.canvasScale > 0.0f ? data.canvasScale : 1.0f);
    if (!horizontal) movement.x = 0.0f;
    if (!vertical) movement.y = 0.0f;
    return movement;
}

void NScrollRect::Stop() {
    if (_motion) _motion->Kill();
    _motion.reset();
}

void NScrollRect::OnBeginDrag(const engine::PointerEventData&) {
    // A tween left running would keep writing the position against the finger.
    Stop();
    _lastMovement = {0.0f, 0.0f};
}

void NScrollRect::OnDrag(const engine::PointerEventData& data) {
    _lastMovement = Movement(data);
    if (engine::RectTransform* content = _content.Get()) content->anchoredPosition += _lastMovement;
}

void NScrollRect::OnEndDrag(const engine::PointerEventData& data) {
    const glm::vec2 movement = Movement(data);
    if (movement != glm::vec2(0.0f)) {
        if (engine::RectTransform* content = _content.Get()) content->anchoredPosition += movement;
    }
    Release(movement != glm::vec2(0.0f) ? movement : _lastMovement);
}

void NScrollRect::Release(glm::vec2 movement) {
    engine::RectTransform* content = _content.Get();
    engine::SceneObject* parent = GetObject().Parent();
    engine::RectTransform* viewport = parent ? parent->FindComponent<engine::RectTransform>() : nullptr;
    if (!content || !viewport) return;
    const engine::UiRect box = content->LayoutRect();
    const engine::UiRect view = viewport->LayoutRect();
    glm::vec2 shift{0.0f};
    bool glide = inertia;
    if (vertical) {
        // With a viewport from 0 to 100 and a panel from -150 to 80, the top falls 20 short, so
        // shift.y is 20 and gliding is off. A panel smaller than the viewport can meet either edge
        // test, so the size test comes last and its top alignment wins.
        if (box.Max().y < view.Max().y) shift.y = view.Max().y - box.Max().y, glide = false;
        if (box.min.y > view.min.y) shift.y = view.min.y - box.min.y, glide = false;
        if (box.size.y < view.size.y) shift.y = view.Max().y - box.Max().y, glide = false;
    }
    if (horizontal) {
        if (box.Max().x < view.Max().x) shift.x = view.Max().x - box.Max().x, glide = false;
        if (box.min.x > view.min.x) shift.x = view.min.x - box.min.x, glide = false;
        if (box.size.x < view.size.x) shift.x = view.Max().x - box.Max().x, glide = false;
    }
    Stop();
    // The tweens capture a weak reference, so once the scroll or its content is gone the remaining
    // steps do nothing.
    const auto self = engine::WeakRef<NScrollRect>::To(this);
    if (glide) {
        // This also ends the chain: the closing Release of a glide brings zero movement and stops
        // here when the panel is within bounds.
        if (glm::dot(movement, movement) < 1e-10f) return;
        _motion = Core::EZ::Spawn(GetObject())
                      ->Tween(kGlideTime,
                              [self, movement](float t) {
                                  NScrollRect* scroll = self.Get();
                                  engine::RectTransform* rect = scroll ? scroll->_content.Get() : nullptr;
                                  // The step shrinks from the full movement at t = 0 to nothing at
                                  // t = 1.
                                  if (rect)
                                      rect->anchoredPosition += movement * (1.0f - std::clamp(t, 0.0f, 1.0f));
                              })
                      ->Call([self] {
                          if (NScrollRect* scroll = self.Get()) scroll->Release({0.0f, 0.0f});
                      });
        return;
    }
    if (shift == glm::vec2(0.0f)) return;
    // Both ends are fixed before the tween starts, and each step is computed from them rather than
    // added to the current position.
    const glm::vec2 from = content->anchoredPosition;
    const glm::vec2 to = from + shift;
    _motion = Core::EZ::Spawn(GetObject())->Tween(kSnapTime, [self, from, to](float t) {
        NScrollRect* scroll = self.Get();
        engine::RectTransform* rect = scroll ? scroll->_content.Get() : nullptr;
        if (rect) rect->anchoredPosition = from + (to - from) * t;
    });
}

}  // namespace KelCommon::Utils
