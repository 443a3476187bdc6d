#include "tutorial/animation/CoinFlight.h"

#include <memory>

#include "core/tasks/EZ.h"
#include "engine/audio/AudioSystem.h"
#include "presentation/utils/Helpers.h"

namespace Animation {

namespace {

// The ends of a flight, remembered in case their objects go before the coin lands.
struct FlightPath {
    CoinFlight flight;
    glm::vec3 lastFrom{0.0f};
    glm::vec3 lastTo{0.0f};

    void ReadEnds() {
        if (const engine::Transform* from = flight.from.Get())
            lastFrom = from->Position() + flight.fromOffset;
        if (const engine::Transform* to = flight.to.Get()) lastTo = to->Position() + flight.toOffset;
    }
};

}  // namespace

void LaunchCoin(engine::SceneObject& coin, const CoinFlight& flight) {
    using KelCommon::Core::EZ;
    auto path = std::make_shared<FlightPath>();
    path->flight = flight;
    path->ReadEnds();
    // Waiting coins sit where they will leave from rather than wherever the pool last left them.
    coin.GetTransform().SetPosition(path->lastFrom);
    const auto coinRef = engine::WeakRef<engine::SceneObject>::To(&coin);
    EZ::SpawnGlobal()
        ->Delay(flight.delay)
        ->Tween(flight.duration,
                [path, coinRef](float t) {
                    engine::SceneObject* object = coinRef.Get();
                    if (!object) return;
                    path->ReadEnds();
                    const float p = EZ::CubicOut(t);
                    object->GetTransform().SetPosition(KelCommon::Utils::Helpers::LerpParab(
                        path->lastFrom, path->lastTo, p, path->flight.arcHeight));
                })
        ->Call([coinRef] {
            engine::SceneObject* object = coinRef.Get();
            if (!object) return;
            object->SetActive(false);
            engine::PlayEffect("coin", 0.6f);
        });
}

}  // namespace Animation
