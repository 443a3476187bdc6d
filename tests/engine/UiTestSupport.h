/*
 * Gives UI tests a world with a known screen size and a hand-driven clock, helpers that build
 * canvases and laid-out elements in it, and components that record the pointer events they
 * receive. UiWorld makes its own screen the current one for as long as it lives and puts the
 * former one back at the end. A test builds its objects first, then calls Frame to move time and
 * the world on together.
 */
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/device/Screen.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace testing_support {

// A world with a 720 × 1280 screen, so canvas units are screen pixels (y up from the bottom).
class UiWorld {
public:
    // The world takes the clock, so the clock must be declared before it below; the order written
    // in this list does not decide that.
    explicit UiWorld(glm::ivec2 screenSize = {720, 1280}) : screen(nullptr, screenSize), world(clock) {
        previous = engine::Screen::SetCurrent(&screen);
    }
    // Runs before the screen member is destroyed, so the current screen is not left pointing at a
    // dead object. Overlapping UiWorlds must be destroyed in reverse order for the right screen to
    // come back.
    ~UiWorld() { engine::Screen::SetCurrent(previous); }
    UiWorld(const UiWorld&) = delete;
    UiWorld& operator=(const UiWorld&) = delete;

    engine::Canvas& AddCanvas(const std::string& name, int sortOrder = 0,
                              engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = world.CreateObject(name, parent);
        // A nested canvas fills its parent: anchors at opposite corners with a zero sizeDelta add
        // nothing to the parent's size. A root canvas gets no rect here.
        if (parent) Rect(object, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.sortOrder = sortOrder;
        return canvas;
    }

    // An element with point anchors at `anchor`, its pivot in the middle.
    engine::SceneObject& Element(engine::SceneObject& parent, const std::string& name, glm::vec2 position,
                                 glm::vec2 size, glm::vec2 anchor = {0, 0}) {
        engine::SceneObject& object = world.CreateObject(name, &parent);
        // With both anchors on one point, sizeDelta is the full size and position is the pivot's
        // offset from that point: {360, 640} with {400, 40} covers x 160 to 560 and y 620 to 660.
        Rect(object, anchor, anchor, position, size);
        return object;
    }

    // Reuses a RectTransform the object already has, so it can be called again to lay the same
    // object out anew. All five values are overwritten, the pivot too when it is left at its
    // default.
    static engine::RectTransform& Rect(engine::SceneObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                       glm::vec2 position, glm::vec2 sizeDelta,
                                       glm::vec2 pivot = {0.5f, 0.5f}) {
        auto* rect = object.FindComponent<engine::RectTransform>();
        if (!rect) rect = &object.AddComponent<engine::RectTransform>();
        rect->anchorMin = anchorMin;
        rect->anchorMax = anchorMax;
        rect->anchoredPosition = position;
        rect->sizeDelta = sizeDelta;
        rect->pivot = pivot;
        return *rect;
    }

    void Frame() {
        // Time moves first, so the frame that follows sees a step of 1/60 s.
        clock.Advance(1.0 / 60);
        world.RunFrame();
    }

    engine::Screen screen;
    engine::ManualClock clock;
    engine::World world;
    engine::Screen* previous = nullptr;
};

// Writes down every pointer event it gets, as "down", "up", "click", "begin", "drag", "end".
class PointerRecorder final : public engine::Component,
                              public engine::PointerDownHandler,
                              public engine::PointerUpHandler,
                              public engine::PointerClickHandler,
                              public engine::BeginDragHandler,
                              public engine::DragHandler,
                              public engine::EndDragHandler {
public:
    struct Entry {
        std::string kind;
        glm::vec2 position;
        glm::vec2 pressPosition;
    };

    void OnPointerDown(const engine::PointerEventData& d) override { Add("down", d); }
    void OnPointerUp(const engine::PointerEventData& d) override { Add("up", d); }
    void OnPointerClick(const engine::PointerEventData& d) override { Add("click", d); }
    void OnBeginDrag(const engine::PointerEventData& d) override { Add("begin", d); }
    void OnDrag(const engine::PointerEventData& d) override { Add("drag", d); }
    void OnEndDrag(const engine::PointerEventData& d) override { Add("end", d); }

    // Gives the kinds in order of arrival, so a test can compare a whole gesture with one list.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const auto& e : entries) kinds.push_back(e.kind);
        return kinds;
    }

    std::vector<Entry> entries;

private:
    void Add(const char* kind, const engine::PointerEventData& d) {
        // Copies the values out of the event, so entries can be read after the handler has
        // returned.
        entries.push_back({kind, d.position, d.pressPosition});
    }
};

// Only clicks: a button.
class ClickRecorder final : public engine::Component, public engine::PointerClickHandler {
public:
    void OnPointerClick(const engine::PointerEventData&) override { ++clicks; }
    int clicks = 0;
};

}  // namespace testing_support
