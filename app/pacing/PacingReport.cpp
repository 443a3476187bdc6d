/*
 * Derives pacing figures by comparing each frame's readings with the ones remembered from the
 * frame before. Observe polls the game's services, closes the old level with a log line and opens
 * the next when the level number changes, then accumulates purchases, adverts and standing time.
 * Rides and coins are read before that switch because the closing line needs both and the new
 * level takes its ride baseline from the first. Finish reports the level still open from the same
 * remembered state.
 */
#include "app/pacing/PacingReport.h"

#include <algorithm>
#include <cstdio>

#include <glm/geometric.hpp>

#include "city/ridecount/ServiceRideCounter.h"
#include "core/interfaces/IBalance.h"
#include "core/interfaces/IGarage.h"
#include "core/interfaces/IIdleGame.h"
#include "core/interfaces/IPlayerCity.h"
#include "core/interfaces/IPlayerGarage.h"
#include "core/interfaces/IRideCount.h"
#include "core/registry/ObservableService.h"
#include "economy/data/VehicleData.h"
#include "economy/garage/MechanicModel.h"
#include "economy/garage/ModelParking.h"
#include "economy/idle/ModelCashier.h"
#include "economy/idle/ModelDispatcher.h"
#include "economy/idle/ModelDriver.h"
#include "engine/ads/AdSimulator.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/Initializer.h"
#include "game/ModelGame.h"

namespace app {
namespace {

using KelCommon::Core::ObservableService;

// Moving less than this is standing still.
constexpr float kStillRadius = 0.5f;

// Every hire, upgrade and car the player holds, summed: a rise between two frames is a purchase.
int Owned() {
    auto* idle = ObservableService<Core::IdleGame::IIdleGame>::Instance();
    auto* garage = ObservableService<Core::Garage::IGarage>::Instance();
    // The -1 means "unknown": Observe then keeps its last total, so a spell without these services
    // is not taken for a loss followed by a purchase.
    if (!idle || !garage) return -1;
    int owned = idle->Cashier().Level().Value() + idle->Driver().Level().Value() +
                idle->Driver().Count().Value() + idle->Dispatcher().Level().Value() +
                idle->Dispatcher().Count().Value() + garage->Parking().Level().Value() +
                garage->Mechanic().Level().Value() + garage->Mechanic().Count().Value();
    for (const auto* car : garage->ListVehicle()) {
        const Core::Garage::VehicleState state = car->State.Value();
        // An unlocked car with gear level 2 and gas level 1 adds 4, so unlocking and each level
        // gained count as one purchase apiece.
        owned += (state.unlocked ? 1 : 0) + state.gearLevel + state.gasLevel;
    }
    return owned;
}

// Where the player is: the taxi in town, the walker in the garage.
bool PlayerPosition(glm::vec3& out) {
    if (auto* car = ObservableService<City::Car::IPlayerCity>::Instance())
        if (const engine::Transform* transform = car->Transform().Get()) {
            out = transform->Position();
            return true;
        }
    // A null service casts to null, so this one test covers both a missing walker and one that is
    // not a component.
    if (auto* walker =
            dynamic_cast<const engine::Component*>(ObservableService<Garage::IPlayerGarage>::Instance())) {
        out = walker->GetObject().GetTransform().Position();
        return true;
    }
    return false;
}

}  // namespace

// Only per-level figures are reset. The remembered coins, owned total and advert state carry over,
// since they are compared frame to frame across the level change.
void PacingReport::StartLevel(int number, double now) {
    _level = Level{};
    _level.number = number;
    _level.startedAt = now;
    // The ride counter is treated as a running total, so a level's rides are the difference: 12 at
    // the start and 20 at the end report 8.
    _level.ridesAtStart = _rides;
    // A negative time makes the next WatchStillness call take a fresh anchor, so a wait begun in
    // the previous level is not charged to this one.
    _stillSince = -1.0;
}

void PacingReport::Observe(engine::World& world) {
    const auto* game = Core::Game::Initializer::Game();
    if (!game) return;
    const double now = world.GetTime().RealTimeSinceStartup();
    const int level = game->CurLevel().Value();
    if (auto* counter = dynamic_cast<City::RideCounter::ServiceRideCounter*>(
            ObservableService<City::RideCounter::IRideCount>::Instance()))
        _rides = counter->Count().Value();
    // Read before the level check: the purchase that completed the level was paid this frame,
    // and the coins the next level starts with are what is left after it.
    auto* balance = ObservableService<KelCommon::Utils::Balance::IBalance>::Instance();
    // Without a balance service the last known coins stand in, which also keeps the gap from
    // looking like a payment.
    const int coins = balance ? balance->Observable().Value() : _balance;
    if (level != _level.number) {
        // The number is still -1 on the first observed frame, so the first level opens without a
        // report before it.
        if (_level.number >= 0) Report(now, true, coins);
        StartLevel(level, now);
    }

    const int owned = Owned();
    if (owned >= 0) {
        // The first known total is only a baseline; after that a rise from 7 to 9 adds 2
        // purchases.
        if (_owned >= 0 && owned > _owned) {
            _level.purchases += owned - _owned;
            // _balance still holds the previous frame's coins here, so it must not be updated
            // earlier. A rise without a drop in coins counts as a purchase but not as a paid one.
            if (coins < _balance && _level.firstPaidAt < 0) _level.firstPaidAt = now - _level.startedAt;
            _stillSince = now;  // buying is doing something
        }
        _owned = owned;
    }
    _balance = coins;

    if (const auto* ads = engine::AdSimulator::Of(world)) {
        // Counts only the change from hidden to showing, so a video lasting many frames is one
        // advert.
        if (ads->VideoShowing() && !_videoShowing) ++_level.adverts;
        _videoShowing = ads->VideoShowing();
    }
    glm::vec3 position;
    WatchStillness(PlayerPosition(position) ? &position : nullptr, now);
}

void PacingReport::WatchStillness(const glm::vec3* position, double now) {
    // Between scenes (the splash, a load) nobody stands anywhere: the wait goes on.
    if (!position) return;
    // The anchor stays put while the player is within the radius, so slow drift adds up: steps of
    // 0.2 in one direction restart the wait on the third, at 0.6.
    if (_stillSince < 0 || glm::length(*position - _stillAt) > kStillRadius) {
        _stillAt = *position;
        _stillSince = now;
        return;
    }
    // Updated on each still frame, so a wait still in progress is already included when the level
    // is reported.
    _level.longestStill = std::max(_level.longestStill, now - _stillSince);
}

void PacingReport::Report(double now, bool finished, int coins) const {
    char line[320];
    char firstPaid[48] = "none";
    if (_level.firstPaidAt >= 0) std::snprintf(firstPaid, sizeof firstPaid, "%.0f s", _level.firstPaidAt);
    std::snprintf(line, sizeof line,
                  "pacing: level %2d %s %5.1f min, %3d rides, %6d coins at the end, %3d upgrades bought, "
                  "%2d adverts shown; first paid upgrade %s in, longest wait %.0f s",
                  _level.number, finished ? "done in" : "unfinished after", (now - _level.startedAt) / 60.0,
                  _rides - _level.ridesAtStart, coins, _level.purchases, _level.adverts, firstPaid,
                  _level.longestStill);
    engine::Log::Info(line);
}

void PacingReport::Finish(const engine::World& world) {
    const double now = world.GetTime().RealTimeSinceStartup();
    // A run stopped as a level began (--until-level) has nothing to say about that level.
    if (_level.number >= 0 && now - _level.startedAt > 1.0) Report(now, false, _balance);
}

}  // namespace app
