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

// What the tutorial talks to, as small scene components that register under their interface when
// they come alive (the registry drops them when they are destroyed) and record what they were
// asked.
namespace tutorial_testing {

template <typename Interface>
class Registered : public engine::Component, public virtual Interface {
protected:
    void OnAlive() override { KelCommon::Core::ObservableService<Interface>::Register(this); }
};

class StandInGame final : public Registered<Core::Game::IGame>,
                          public virtual KelCommon::Core::ISignalHandler<std::string> {
public:
    KelCommon::Core::ObservableData<int32_t> level{0};
    std::vector<std::string> commands;

    KelCommon::Core::ObservableData<int32_t> CurLevel() const override { return level; }
    void Signal(const std::string& command) override { commands.push_back(command); }
};

class StandInCompass final : public Registered<City::Compass::ICompass> {
public:
    engine::WeakRef<engine::Transform> target;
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

    engine::WeakRef<City::CustomerSystem::CustomerPoint> GetTarget() const override { return {}; }
    void Init() override {}
    void Pause() override { calls.push_back("pause"); }
    void Unpause() override { calls.push_back("unpause"); }
};

class StandInBalance final : public Registered<KelCommon::Utils::Balance::IBalance> {
public:
    KelCommon::Core::ObservableData<int32_t> coins{120};

    KelCommon::Core::ObservableData<int32_t> Observable() const override { return coins; }
    bool TryPay(int32_t) override { return false; }
    void Receive(int32_t) override {}
};

class StandInCityUI final : public Registered<City::UI::ICityUI> {
public:
    using KelCommon::Core::IModel::Signal;
    KelCommon::Core::ObservableData<bool> timerVisible{true};
    KelCommon::Core::ObservableData<std::string> timerCounter{std::string("0:42")};
    KelCommon::Core::ObservableData<bool> damageVisible{false};
    KelCommon::Core::ObservableData<float> damageProgress{0.25f};

    void Signal(const std::string&) override {}
    void Show() override {}
    void Hide() override {}
    KelCommon::Core::ObservableData<std::string> CustomerMessage() const override { return timerCounter; }
    KelCommon::Core::ObservableData<bool> TimerVisible() const override { return timerVisible; }
    KelCommon::Core::ObservableData<std::string> TimerCounter() const override { return timerCounter; }
    KelCommon::Core::ObservableData<bool> DamageBarVisible() const override { return damageVisible; }
    KelCommon::Core::ObservableData<float> DamageBarProgress() const override { return damageProgress; }
};

// The game camera: the engine camera on its own object.
class StandInCamera final : public Registered<Core::View::ICamera> {
public:
    const Core::View::CameraState& State() const override { return _state; }
    void SetState(const Core::View::CameraState& state) override { _state = state; }
    engine::WeakRef<engine::Camera> Camera() const override {
        return engine::WeakRef<engine::Camera>::To(GetObject().FindComponent<engine::Camera>());
    }

private:
    Core::View::CameraState _state;
};

inline void RegisterStandIns(engine::ComponentFactory& factory) {
    factory.Register<StandInGame>("StandInGame");
    factory.Register<StandInCompass>("StandInCompass");
    factory.Register<StandInPickSystem>("StandInPickSystem");
    factory.Register<StandInBalance>("StandInBalance");
    factory.Register<StandInCityUI>("StandInCityUI");
    factory.Register<StandInCamera>("StandInCamera");
}

}  // namespace tutorial_testing
