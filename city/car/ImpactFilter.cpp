/*
 * Keeps one record per other collider with its last touch, which is judged when a collision begins
 * and refreshed by Update; without regular updates a lasting contact would age out.
 */
#include "city/car/ImpactFilter.h"

#include <algorithm>

namespace City::Car {

bool ImpactFilter::IsNewImpact(engine::Collider* mine, engine::Collider* theirs, double now, float speed) {
    // Matched by the other side only: a different collider of the car on the same wall continues
    // the same impact.
    auto known = std::find_if(_contacts.begin(), _contacts.end(),
                              [theirs](const Contact& c) { return c.theirs.Get() == theirs; });
    // Back after 0.4 s at 2 m/s is the same impact; at 5 m/s it is new.
    const bool same =
        known != _contacts.end() && now - known->lastTouch < kSameImpactSeconds && speed < kSameImpactSpeed;
    Contact contact{engine::WeakRef<engine::Collider>::To(mine),
                    engine::WeakRef<engine::Collider>::To(theirs), now};
    if (known != _contacts.end()) {
        *known = contact;
    } else {
        _contacts.push_back(contact);
    }
    return !same;
}

void ImpactFilter::Update(double now, const Touching& touching) {
    for (Contact& contact : _contacts) {
        engine::Collider* mine = contact.mine.Get();
        engine::Collider* theirs = contact.theirs.Get();
        if (mine && theirs && touching(*mine, *theirs)) contact.lastTouch = now;
    }
    std::erase_if(_contacts, [now](const Contact& c) {
        return !c.theirs.Get() || now - c.lastTouch >= kSameImpactSeconds;
    });
}

}  // namespace City::Car
