/*
 * Gathers keys, pointers and sticks into state that holds for one frame. PollInput clears the last
 * frame's presses and releases, takes device events, then the queued injected ones, and last hands
 * the pointer steps to the sinks. Device and injected input both pass through ApplyKey and
 * ApplyPointer, which decide what counts as a change. Injected sticks and axis overrides are not
 * queued: GetAxis sees them at once.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/input/SdlEventPump.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

constexpr float kDeadZone = 0.2f;

// The stronger of the keys and the stick.
float Strongest(float keys, float stick) {
    // On a tie the keys win.
    return std::abs(stick) > std::abs(keys) ? stick : keys;
}

}  // namespace

glm::vec2 ApplyStickDeadZone(glm::vec2 raw) {
    const float length = std::sqrt(raw.x * raw.x + raw.y * raw.y);
    // Also keeps a stick at rest from dividing by zero below. A raw (0.6, 0) gives (0.6 - 0.2) /
    // 0.8 = 0.5, so (0.5, 0); a corner push of (1, 1) is capped at length 1.
    if (length <= kDeadZone) return {0, 0};
    const float stretched = std::min(1.0f, (length - kDeadZone) / (1.0f - kDeadZone));
    return raw * (stretched / length);
}

Input::Input(bool readDevices) {
    if (readDevices) _pump = std::make_unique<SdlEventPump>(*this);
}

Input::~Input() = default;

Input* Input::Of(const World& world) {
    return world.GetSystem<Input>();
}

void Input::PollInput() {
    // These sets hold one frame's changes, so they are emptied before any new input arrives; _held
    // and _down carry over.
    _pressed.clear();
    _released.clear();
    _frameEvents.clear();
    _primaryDown = false;
    _primaryUp = false;
    if (_pump) _pump->Pump();
    for (const auto& [key, down] : _queuedKeys) ApplyKey(key, down);
    _queuedKeys.clear();
    for (const PointerEvent& event : _queuedPointers) ApplyPointer(event);
    _queuedPointers.clear();
    // Sinks may inject more (a button that presses another): that waits for the next frame.
    const std::vector<PointerEvent> events = _frameEvents;
    const std::vector<PointerSink*> sinks = _sinks;
    for (const PointerEvent& event : events) {
        for (PointerSink* sink : sinks) {
            // The loop runs over a copy because a sink may add or remove sinks while being told.
            // One removed midway is skipped, as it may no longer exist; one added waits for the
            // next poll.
            if (std::find(_sinks.begin(), _sinks.end(), sink) != _sinks.end()) sink->OnPointerEvent(event);
        }
    }
}

float Input::KeyAxis(KeyCode negativeA, KeyCode negativeB, KeyCode positiveA, KeyCode positiveB) const {
    float value = 0;
    // Opposite keys cancel to 0, which lets the stick decide.
    if (GetKey(negativeA) || GetKey(negativeB)) value -= 1;
    if (GetKey(positiveA) || GetKey(positiveB)) value += 1;
    return value;
}

float Input::GetAxis(std::string_view name) const {
    // An injected stick replaces the device's on both axes, even where one of its parts is 0.
    const glm::vec2 stick = _injectedStick ? *_injectedStick : _stick;
    if (name == "Horizontal") {
        if (_horizontalOverride) return *_horizontalOverride;
        return Strongest(KeyAxis(SDLK_a, SDLK_LEFT, SDLK_d, SDLK_RIGHT), stick.x);
    }
    if (name == "Vertical") {
        if (_verticalOverride) return *_verticalOverride;
        return Strongest(KeyAxis(SDLK_s, SDLK_DOWN, SDLK_w, SDLK_UP), stick.y);
    }
    return 0;
}

int Input::TouchCount() const {
    return int(std::count_if(_down.begin(), _down.end(),
                             [](int64_t id) { return id != PointerEvent::kMousePointer; }));
}

void Input::AddPointerSink(PointerSink* sink) {
    if (std::find(_sinks.begin(), _sinks.end(), sink) == _sinks.end()) _sinks.push_back(sink);
}

void Input::RemovePointerSink(PointerSink* sink) {
    std::erase(_sinks, sink);
}

void Input::InjectKey(KeyCode key, bool down) {
    _queuedKeys.push_back({key, down});
}

void Input::InjectPointer(const PointerEvent& event) {
    _queuedPointers.push_back(event);
}

void Input::InjectStick(glm::vec2 value) {
    if (value == glm::vec2(0)) {
        // Zero hands control back to the device stick rather than holding it still.
        _injectedStick.reset();
    } else {
        // Clamped per axis and used without the dead zone.
        _injectedStick = glm::clamp(value, -1.0f, 1.0f);
    }
}

void Input::SetAxisOverride(std::string_view axis, float value) {
    value = std::clamp(value, -1.0f, 1.0f);
    if (axis == "Horizontal") _horizontalOverride = value;
    if (axis == "Vertical") _verticalOverride = value;
}

void Input::ClearAxisOverride(std::string_view axis) {
    if (axis == "Horizontal") _horizontalOverride.reset();
    if (axis == "Vertical") _verticalOverride.reset();
}

void Input::DeviceKey(KeyCode key, bool down) {
    ApplyKey(key, down);
}

void Input::DevicePointer(const PointerEvent& event) {
    ApplyPointer(event);
}

void Input::DeviceStickAxis(int axis, float value) {
    // Kept raw per axis; the dead zone is round, so it applies to both together.
    if (axis == 0) _rawStick.x = value;
    if (axis == 1) _rawStick.y = -value;  // SDL's y grows downwards; ours is up
    // Worked out from both axes each time: 0.15 on each alone would be dead, but together their
    // length is 0.21, just outside the zone.
    _stick = ApplyStickDeadZone(_rawStick);
}

void Input::ReleaseEverything() {
    // Copied first, since ApplyKey erases from _held while this loop runs.
    for (KeyCode key : std::vector<KeyCode>(_held.begin(), _held.end())) ApplyKey(key, false);
    for (int64_t id : std::vector<int64_t>(_down.begin(), _down.end())) {
        ApplyPointer({id, PointerPhase::Cancel, _pointerPosition});
    }
}

void Input::ApplyKey(KeyCode key, bool down) {
    if (down) {
        // Key repeat finds the key already held and adds no new press. A press and release within
        // one poll leaves the key in both _pressed and _released but not in _held.
        if (_held.insert(key).second) _pressed.insert(key);
    } else if (_held.erase(key)) {
        _released.insert(key);
    }
}

void Input::ApplyPointer(const PointerEvent& given) {
    PointerEvent event = given;
    if (!std::isfinite(event.position.x) || !std::isfinite(event.position.y)) {
        // A point that is nowhere: pressing or moving there means nothing; a release still
        // lets the pointer go, at the last place known.
        if (event.phase == PointerPhase::Down || event.phase == PointerPhase::Move) return;
        event.position = _pointerPosition;
    }
    const bool known = std::find(_down.begin(), _down.end(), event.pointerId) != _down.end();
    switch (event.phase) {
        case PointerPhase::Down:
            if (known) return;  // a second press of a pointer already down means nothing
            _down.push_back(event.pointerId);
            // Only a press made while no primary is held becomes primary. When the primary lifts,
            // fingers already down do not take its place.
            if (!_primaryHeld) {
                _primaryHeld = true;
                _primaryDown = true;
                _primaryId = event.pointerId;
            }
            break;
        case PointerPhase::Move:
            // The mouse moves without a button too; only pressed pointers make interface steps.
            if (!known) {
                // A hovering mouse updates the position but makes no event, and not while another
                // pointer is primary.
                if (!_primaryHeld && event.pointerId == PointerEvent::kMousePointer)
                    _pointerPosition = event.position;
                return;
            }
            break;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            // A release without a matching press is dropped, so sinks see no stray Up or Cancel.
            if (!known) return;
            std::erase(_down, event.pointerId);
            if (_primaryHeld && _primaryId == event.pointerId) {
                _primaryHeld = false;
                _primaryUp = true;
            }
            break;
    }
    // Comes after the switch so a new primary's first position counts. The id is kept after
    // release, so the Up position is stored too.
    if (_primaryId == event.pointerId) _pointerPosition = event.position;
    _frameEvents.push_back(event);
}

}  // namespace engine
