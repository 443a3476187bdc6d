/*
 * Supplies the services that the tutorial's code calls, reduced to what the tests need to set or
 * read back. A shared base does the registering, and the classes built on it add public fields for
 * the tests. RegisterStandIns makes them available to scenes written as JSON; a test can also add
 * one directly to an object.
 */
#pragma once

#include <string>
#include <vector>

#include "core/interfaces/IBalance.h"
#include "core/interfaces/ICamera.h"
#include "core/interfaces/ICityUI.h"
#include "core/interfaces/ICompass.h"
#include "core/interfaces/IGame.h"
#include "core/interfaces/IPickSystem.h"
#include "core/registry/ISignalHandler.h"
#include "core/registry/ObservableService.h"
#include "engine/prefab/ComponentFactory.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "presentation/camera/CameraState.h"
#include "support/StandInCamera.h"
#include "support/StandInCityUI.h"
#include "support/StandInGame.h"

// What the tutorial talks to, as small scene components that register under their interface when
// they come alive (the registry drops them when they are destroyed) and record what they were
// asked.
namespace tutorial_testing {

using StandInGame = test_support::StandInGame<>;
using StandInCityUI = test_support::StandInCityUI;
using StandInCamera = test_support::StandInCamera;

// A subclass that overrides OnAlive has to call this one as well, or it will not be found through
// its interface.
template <typename Interface>
class Registered : public engine::Component, public virtual Interface {
protected:
    void OnAlive() override { KelCommon::Core::ObservableService<Interface>::Register(this); }
};

class StandInCompass final : public Registered<City::Compass::ICompass> {
public:
    engine::WeakRef<engine::Transform> target;
    // Counts calls, not differences: setting the same target twice adds two.
    int changes = 0;

    engine::WeakRef<engine::Transform> Target() const override { return target; }
    void SetTarget(engine::WeakRef<engine::Transform> next) override {
        target = next;
        ++changes;
    }
};

class StandInPickSystem final : public Registered<City::CustomerSystem::IPickSystem> {
public:
    // "pause" / "unpause", in order.
    std::vector<std::string> calls;

    // There is no customer to offer, so the reference is empty.
    engine::WeakRef<City::CustomerSystem::CustomerPoint> GetTarget() const override { return {}; }
    void Init() override {}
    void Pause() override { calls.push_back("pause"); }
    void Unpause() override { calls.push_back("unpause"); }
};

class StandInBalance final : public Registered<KelCommon::Utils::Balance::IBalance> {
public:
    KelCommon::Core::ObservableData<int32_t> coins{120};

    KelCommon::Core::ObservableData<int32_t> Observable() const override { return coins; }
    // Payments are refused and income is dropped, so coins stays at 120 until a test sets it.
    bool TryPay(int32_t) override { return false; }
    void Receive(int32_t) override {}
};

inline void RegisterStandIns(engine::ComponentFactory& factory) {
    // These names are what the "type" entries in the JSON refer to, so registration has to come
    // before a scene that uses them is spawned.
    factory.Register<StandInGame>("StandInGame");
    factory.Register<StandInCompass>("StandInCompass");
    factory.Register<StandInPickSystem>("StandInPickSystem");
    factory.Register<StandInBalance>("StandInBalance");
    factory.Register<StandInCityUI>("StandInCityUI");
    factory.Register<StandInCamera>("StandInCamera");
}

}  // namespace tutorial_testing
