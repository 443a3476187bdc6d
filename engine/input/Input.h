#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/KeyCodes.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/Systems.h"

namespace engine {

class SdlEventPump;
class World;

// What the player is doing, read once at the start of every frame: keys held and pressed this
// frame, the axes "Horizontal" (A/D, ←/→, the left stick) and "Vertical" (W/S, ↑/↓, the left
// stick), the primary pointer, touches by finger id, and whether the player asked to quit.
// With devices on it pumps SDL's events; tests and the automation driver feed it the same way
// a player would through the Inject… calls, which take effect at the next poll.
// Plug it into a world with AddSystem; components reach it through Input::Of(world).
class Input final : public WorldSystem, public InputSource {
public:
    // `readDevices`: pump SDL's event queue every frame (keyboard, mouse, touch, game
    // controllers, window and quit events). Off for headless runs driven only by injection.
    explicit Input(bool readDevices = true);
    ~Input() override;

    // The world's Input, or null when it has none.
    static Input* Of(const World& world);

    void PollInput() override;

    // Axes --------------------------------------------------------------------------------
    // -1..1. "Horizontal" and "Vertical"; any other name reads 0. Keys give ±1, the stick its
    // deflection beyond a small dead zone; the stronger of the two wins.
    float GetAxis(std::string_view name) const;
    glm::vec2 Stick() const { return _stick; }

    // Keys --------------------------------------------------------------------------------
    bool GetKey(KeyCode key) const { return _held.contains(key); }
    bool GetKeyDown(KeyCode key) const { return _pressed.contains(key); }
    bool GetKeyUp(KeyCode key) const { return _released.contains(key); }
    bool AnyKeyDown() const { return !_pressed.empty(); }

    // Pointer -----------------------------------------------------------------------------
    // The primary pointer: the left mouse button, or the first finger down.
    bool PrimaryHeld() const { return _primaryHeld; }
    bool PrimaryDown() const { return _primaryDown; }
    bool PrimaryUp() const { return _primaryUp; }
    // Render pixels from the bottom-left, y up.
    glm::vec2 PointerPosition() const { return _pointerPosition; }
    // Pointers down now (mouse button and fingers), in the order they went down.
    const std::vector<int64_t>& PointersDown() const { return _down; }
    int TouchCount() const;
    // Pointer steps of this frame, in order.
    const std::vector<PointerEvent>& PointerEvents() const { return _frameEvents; }
    // The interface's event system; told of every pointer step at the end of each poll.
    void AddPointerSink(PointerSink* sink);
    void RemovePointerSink(PointerSink* sink);

    // Quit --------------------------------------------------------------------------------
    // The window was closed, or Ctrl-C / SIGTERM reached SDL, or RequestQuit was called.
    bool QuitRequested() const { return _quit; }
    void RequestQuit() { _quit = true; }

    // Feeding it as a player would ---------------------------------------------------------
    void InjectKey(KeyCode key, bool down);
    // A pointer step in render pixels from the bottom-left; ids as PointerEvent's.
    void InjectPointer(const PointerEvent& event);
    void InjectStick(glm::vec2 value);
    // Holds an axis at `value` (clamped to -1..1) whatever the devices say, until cleared.
    void SetAxisOverride(std::string_view axis, float value);
    void ClearAxisOverride(std::string_view axis);

    // Used by the SDL pump ------------------------------------------------------------------
    void DeviceKey(KeyCode key, bool down);
    void DevicePointer(const PointerEvent& event);
    void DeviceStickAxis(int axis, float value);  // 0 = x, 1 = y (SDL's: down positive)
    // Focus lost: every held key is let go and every pointer cancelled.
    void ReleaseEverything();

private:
    void ApplyKey(KeyCode key, bool down);
    void ApplyPointer(const PointerEvent& event);
    float KeyAxis(KeyCode negativeA, KeyCode negativeB, KeyCode positiveA, KeyCode positiveB) const;

    std::unique_ptr<SdlEventPump> _pump;
    std::unordered_set<KeyCode> _held;
    std::unordered_set<KeyCode> _pressed;
    std::unordered_set<KeyCode> _released;
    std::vector<std::pair<KeyCode, bool>> _queuedKeys;
    std::vector<PointerEvent> _queuedPointers;
    std::vector<PointerEvent> _frameEvents;
    std::vector<int64_t> _down;  // pointers down, in order of pressing
    std::vector<PointerSink*> _sinks;
    glm::vec2 _rawStick{0};
    glm::vec2 _stick{0};
    std::optional<glm::vec2> _injectedStick;
    std::optional<float> _horizontalOverride;
    std::optional<float> _verticalOverride;
    glm::vec2 _pointerPosition{0};
    int64_t _primaryId = PointerEvent::kMousePointer;
    bool _primaryHeld = false;
    bool _primaryDown = false;
    bool _primaryUp = false;
    bool _quit = false;
};

// A round dead zone of 0.2 with the rest stretched back to 0..1, so the stick is exactly still
// at rest and exactly full at the rim.
glm::vec2 ApplyStickDeadZone(glm::vec2 raw);

}  // namespace engine
