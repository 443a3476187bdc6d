#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/base/Trackable.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/Systems.h"

namespace engine {

class Canvas;
class Component;
class Graphic;
class Input;
class SceneObject;
class World;

// What the pointer hit: the graphic on top and its canvas.
struct UiHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the root canvas
    float canvasScale = 1;
};

// The interface's event system: turns the frame's pointer steps (from the world's Input, or
// handed in directly) into down, up, click and drag events on controls, tracking each pointer
// by id. Hit-testing sees root screen canvases in drawing order (sortOrder, then scene order)
// and skips disabled canvases, groups faded to alpha 0 or not blocking, and inactive objects.
// Made by the first canvas that comes alive, or added by the app.
class UiSystem final : public WorldSystem, public InputSource, public PointerSink {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;

    // The world's UiSystem, made and added if it has none.
    static UiSystem& Ensure(World& world);

    // Connects to the world's Input (once it has one), so pointers reach the controls.
    void PollInput() override;
    void OnPointerEvent(const PointerEvent& event) override;

    // The topmost graphic under a point (render pixels from the bottom-left), if any.
    UiHit HitTest(glm::vec2 screenPixels) const;
    // The root screen canvases the pointer can meet, the one drawn last (on top) first.
    std::vector<Canvas*> RootCanvasesTopFirst() const;
    // The control a click at the hit would reach: the nearest enabled click handler on the hit
    // graphic's object or its ancestors; null when nothing takes the click there.
    static Component* ClickTargetOf(const UiHit& hit);

    // Pixels the pointer must move from the press before it counts as a drag.
    float dragThreshold = 10;
    // Pointers pressed now, for tests and tools.
    int PressedCount() const { return int(_pressed.size()); }

private:
    struct Press {
        WeakRef<Component> up;
        WeakRef<Component> click;
        WeakRef<Component> drag;
        glm::vec2 pressPosition{0};
        glm::vec2 lastPosition{0};
        float canvasScale = 1;
        bool dragging = false;
    };

    void Down(const PointerEvent& event);
    void Move(const PointerEvent& event);
    void Up(const PointerEvent& event, bool cancelled);

    World& _world;
    Input* _input = nullptr;
    std::map<int64_t, Press> _pressed;
};

}  // namespace engine
