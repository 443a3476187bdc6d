#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

enum class PointerPhase { Down, Move, Up, Cancel };

// One step of a mouse button or finger. Positions are render pixels from the screen's
// bottom-left corner, y upwards (so a drag up the screen has a positive y).
struct PointerEvent {
    int64_t pointerId = kMousePointer;
    PointerPhase phase = PointerPhase::Down;
    glm::vec2 position{0};

    static constexpr int64_t kMousePointer = -1;  // the primary mouse button; fingers use their ids
};

// Receives the frame's pointer steps, in order, right after the input poll.
class PointerSink {
public:
    virtual ~PointerSink() = default;
    virtual void OnPointerEvent(const PointerEvent& event) = 0;
};

}  // namespace engine
