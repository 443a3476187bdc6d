#pragma once

#include <functional>
#include <vector>

#include "engine/base/Trackable.h"
#include "engine/physics/Collider.h"

namespace City::Car {

// Tells a new impact from the one going on. The physics reports a new collision whenever a pair
// starts touching again, and a car held against a wall by the throttle is pushed off by a hair
// and comes back several times a second: that is still one crash. A contact the car never really
// left, or one that comes back soon and slowly, is the same impact; a real second crash (faster,
// or after a while apart) is a new one.
class ImpactFilter {
public:
    // Back within this long of the last touch ...
    static constexpr double kSameImpactSeconds = 1.0;
    // ... and slower than this (metres per second, relative): the same impact.
    static constexpr float kSameImpactSpeed = 3.0f;

    // A collision between the car's `mine` and `theirs` beginning at `now` (seconds) with this
    // relative speed: true when it is a new impact. Either way the contact is remembered.
    bool IsNewImpact(engine::Collider* mine, engine::Collider* theirs, double now, float speed);

    // Renews the last touch of every remembered contact that `touching` says is still there, and
    // forgets those apart for longer than the same-impact time.
    using Touching = std::function<bool(engine::Collider& mine, engine::Collider& theirs)>;
    void Update(double now, const Touching& touching);

    std::size_t Remembered() const { return _contacts.size(); }

private:
    struct Contact {
        engine::WeakRef<engine::Collider> mine;
        engine::WeakRef<engine::Collider> theirs;
        double lastTouch = 0.0;
    };
    std::vector<Contact> _contacts;
};

}  // namespace City::Car
