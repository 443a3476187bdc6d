/*
 * Turns pointer events into calls on the handlers of the control under the pointer. The system
 * registers with Input as a pointer sink; Down hit-tests the canvases and records a Press under
 * the pointer's id, Move turns that press into a drag, and Up ends it with a release, a click or
 * the end of a drag. Presses hold weak references, because handlers can destroy or disable
 * controls, or change the presses themselves, between and during events.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiScreen.h"

namespace engine {

namespace {

// The nearest enabled component implementing H on the object or an ancestor.
template <typename H>
Component* FindHandler(const SceneObject* object) {
    // The object's own components come before its parent's, so the innermost handler wins. A
    // disabled one is passed over and the search goes on upwards. The result is a Component so
    // that a WeakRef can hold it.
    for (; object; object = object->Parent()) {
        for (const auto& owned : object->Components()) {
            if (owned->IsActiveAndEnabled() && dynamic_cast<H*>(owned.get())) return owned.get();
        }
    }
    return nullptr;
}

template <typename H>
H* As(const WeakRef<Component>& ref) {
    // Checked at each use: a control destroyed or disabled since the press began gets no further
    // calls.
    Component* component = ref.Get();
    if (!component || !component->IsActiveAndEnabled()) return nullptr;
    return dynamic_cast<H*>(component);
}

void CollectRootCanvases(const SceneObject& object, std::vector<Canvas*>& out) {
    // An inactive or dying object hides its whole subtree, so its children are not searched.
    if (!object.IsActiveInHierarchy() || object.IsDestroying()) return;
    for (const auto& owned : object.Components()) {
        auto* canvas = dynamic_cast<Canvas*>(owned.get());
        if (canvas && canvas->IsActiveAndEnabled() && canvas->renderMode == CanvasRenderMode::ScreenSpace &&
            canvas->IsRoot()) {
            out.push_back(canvas);
        }
    }
    for (const auto& child : object.Children()) CollectRootCanvases(*child, out);
}

}  // namespace

UiSystem::UiSystem(World& world) : _world(world) {
    // The world may have no Input yet; PollInput then keeps looking and registers once it finds
    // one.
    _input = Input::Of(world);
    if (_input) _input->AddPointerSink(this);
}

UiSystem::~UiSystem() {
    // An Input added after this system is already gone (systems go newest first); asking the
    // world again finds only one that is still alive.
    if (_input && Input::Of(_world) == _input) _input->RemovePointerSink(this);
}

UiSystem& UiSystem::Ensure(World& world) {
    if (auto* existing = world.GetSystem<UiSystem>()) return *existing;
    return world.AddSystem(std::make_unique<UiSystem>(world));
}

void UiSystem::PollInput() {
    if (_input) return;
    _input = Input::Of(_world);
    if (_input) _input->AddPointerSink(this);
}

std::vector<Canvas*> UiSystem::RootCanvasesTopFirst() const {
    std::vector<Canvas*> canvases;
    for (const auto& root : _world.Roots()) CollectRootCanvases(*root, canvases);
    // The stable sort keeps hierarchy order among equals, and the reverse puts the later one
    // first. Canvases A, B and C with orders 0, 1 and 0 sort to A, C, B and come out as B, C, A.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::reverse(canvases.begin(), canvases.end());
    return canvases;
}

// Climbs from the graphic that was hit, so hitting a label inside a button gives the button. A
// miss gives null.
Component* UiSystem::ClickTargetOf(const UiHit& hit) {
    return FindHandler<PointerClickHandler>(hit.graphic ? &hit.graphic->GetObject() : nullptr);
}

UiHit UiSystem::HitTest(glm::vec2 screenPixels) const {
    const glm::ivec2 screen = UiScreenSize();
    for (Canvas* found : RootCanvasesTopFirst()) {
        Canvas& canvas = *found;
        const float scale = canvas.ScaleFactor(screen);
        // Rectangles from the walk are in canvas units. At a scale of 1.5, pixel 300 is unit 200.
        const glm::vec2 point = screenPixels / scale;
        Graphic* top = nullptr;
        WalkCanvas(canvas, screen, [&](const UiVisit& visit) {
            if (!visit.hittable) return;
            const UiRect rect = visit.placement.map.Apply(visit.placement.rect);
            if (!rect.Contains(point)) return;
            for (const auto& owned : visit.object.Components()) {
                auto* graphic = dynamic_cast<Graphic*>(owned.get());
                // Each later match replaces the earlier one, so the last graphic visited under the
                // point counts as the topmost.
                if (graphic && graphic->raycastTarget && graphic->IsActiveAndEnabled()) top = graphic;
            }
        });
        // The first canvas with a hit ends the search; canvases below it are not asked.
        if (top) return {top, &canvas, scale};
    }
    return {};
}

void UiSystem::OnPointerEvent(const PointerEvent& event) {
    if (!std::isfinite(event.position.x) || !std::isfinite(event.position.y)) {
        // A point that is nowhere (a device or driver fault) would reach a drag handler as NaN:
        // presses and moves there are ignored, and a release there lets go where it last was.
        if (event.phase == PointerPhase::Up || event.phase == PointerPhase::Cancel) {
            auto found = _pressed.find(event.pointerId);
            // Passed as cancelled, so the control is let go without a click.
            if (found != _pressed.end()) Up({event.pointerId, event.phase, found->second.lastPosition}, true);
        }
        return;
    }
    switch (event.phase) {
        case PointerPhase::Down:
            Down(event);
            break;
        case PointerPhase::Move:
            Move(event);
            break;
        case PointerPhase::Up:
            Up(event, false);
            break;
        case PointerPhase::Cancel:
            Up(event, true);
            break;
    }
}

void UiSystem::Down(const PointerEvent& event) {
    // A second Down for the same id without an Up between them: the old press is cancelled first,
    // so its handlers still get their release.
    if (_pressed.contains(event.pointerId)) Up(event, true);
    const UiHit hit = HitTest(event.position);
    const SceneObject* object = hit.graphic ? &hit.graphic->GetObject() : nullptr;
    Press press;
    press.pressPosition = press.lastPosition = event.position;
    press.canvasScale = hit.canvasScale;
    // Each kind of handler is looked up separately and may sit on a different object, such as a
    // click on a button and a drag on an ancestor that scrolls.
    press.up = WeakRef<Component>::To(FindHandler<PointerUpHandler>(object));
    press.click = WeakRef<Component>::To(FindHandler<PointerClickHandler>(object));
    press.drag = WeakRef<Component>::To(FindHandler<DragHandler>(object));
    Component* down = FindHandler<PointerDownHandler>(object);
    // Stored before the handler runs, so a press already exists if OnPointerDown leads to further
    // events for this pointer.
    _pressed[event.pointerId] = press;

    PointerEventData data{event.pointerId, event.position, event.position, {0, 0}, false, hit.canvasScale};
    if (auto* handler = dynamic_cast<PointerDownHandler*>(down)) handler->OnPointerDown(data);
}

void UiSystem::Move(const PointerEvent& event) {
    auto found = _pressed.find(event.pointerId);
    if (found == _pressed.end()) return;
    Press& press = found->second;
    // The delta needs the previous position, so this comes before lastPosition is updated. A press
    // at x = 100, last seen at 104 and now at 110, gives a delta of 6.
    PointerEventData data{event.pointerId,     event.position,
                          press.pressPosition, event.position - press.lastPosition,
                          press.dragging,      press.canvasScale};
    press.lastPosition = event.position;
    // Without a drag handler the press never becomes a drag, so it can still click however far the
    // pointer wandered, if it is released over the same control.
    if (!press.drag) return;
    if (!press.dragging) {
        // Measured from where the press began, not from the last move, so slow movement adds up to
        // a drag too.
        if (glm::distance(event.position, press.pressPosition) < dragThreshold) return;
        press.dragging = data.dragging = true;
        // The press becomes a drag: a control under it that is not the one dragging lets go.
        if (press.up.Get() != press.drag.Get()) {
            if (auto* up = As<PointerUpHandler>(press.up)) up->OnPointerUp(data);
            press.up.Reset();
        }
        if (auto* begin = As<BeginDragHandler>(press.drag)) begin->OnBeginDrag(data);
    }
    // Handlers may have ended the press (a scene change): look it up again.
    found = _pressed.find(event.pointerId);
    if (found == _pressed.end()) return;
    // The move that starts the drag also gets its OnDrag, right after OnBeginDrag. Its delta
    // covers that last step only, not the whole way from the press.
    if (auto* drag = As<DragHandler>(found->second.drag)) drag->OnDrag(data);
}

void UiSystem::Up(const PointerEvent& event, bool cancelled) {
    auto found = _pressed.find(event.pointerId);
    if (found == _pressed.end()) return;
    // Copied and erased before any handler runs, so a handler may start or end presses without
    // disturbing this one.
    const Press press = found->second;
    _pressed.erase(found);
    PointerEventData data{event.pointerId,     event.position,
                          press.pressPosition, event.position - press.lastPosition,
                          press.dragging,      press.canvasScale};
    // Sent for a cancelled press as well; cancelling withholds only the click.
    if (auto* up = As<PointerUpHandler>(press.up)) up->OnPointerUp(data);
    if (!cancelled && !press.dragging && press.click) {
        const Component* over = ClickTargetOf(HitTest(event.position));
        // A click needs the release to lead to the same component as the press. The hit test runs
        // after OnPointerUp, so it sees any change that handler made.
        if (over == press.click.Get()) {
            if (auto* click = As<PointerClickHandler>(press.click)) click->OnPointerClick(data);
        }
    }
    // Reached on cancel too, so a drag that began is also told that it ended, provided its handler
    // is still alive and enabled.
    if (press.dragging) {
        if (auto* end = As<EndDragHandler>(press.drag)) end->OnEndDrag(data);
    }
}

}  // namespace engine
