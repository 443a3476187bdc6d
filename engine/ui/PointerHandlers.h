#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

// What a control is told about a pointer. Positions are render pixels from the screen's
// bottom-left corner, y up; `canvasScale` is pixels per canvas unit of the control's canvas.
struct PointerEventData {
    int64_t pointerId = -1;
    glm::vec2 position{0};
    glm::vec2 pressPosition{0};
    glm::vec2 delta{0};  // since the previous step of this pointer
    bool dragging = false;
    float canvasScale = 1;

    // The same positions in canvas units.
    glm::vec2 CanvasPosition() const { return position / canvasScale; }
    glm::vec2 CanvasPressPosition() const { return pressPosition / canvasScale; }
};

// Interfaces a component implements to receive the pointer. The event system hit-tests the
// graphics under the pointer (topmost canvas first, last drawn first) and sends each event to
// the nearest component implementing its interface on the hit object or its ancestors.
//   down   when pressed over it
//   up     to the pressed control when the pointer lifts, wherever it is
//   click  when it lifts over the same control it pressed, without having dragged
//   begin drag / drag / end drag  once the pointer has moved a few pixels from the press
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace engine
