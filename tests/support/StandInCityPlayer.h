#pragma once

#include <cstdint>
#include <vector>

#include "core/interfaces/IPlayerCity.h"
#include "core/registry/ObservableService.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "presentation/camera/CameraState.h"

namespace test_support {

// Stands in for the player's taxi: keeps what the game and the ride loop ask of it (labels,
// failed tasks, respawns, damage, the input lock). Alive on an object it registers itself as the
// car, its camera follows that object, and it leaves the registry when destroyed. Tests that need
// the car to act (arrive at a point, ram a prop, hear the stick) derive from it.
class StandInCityPlayer : public engine::Component, public City::Car::IPlayerCity {
public:
    using KelCommon::Core::IModel::Signal;

    const Core::View::CameraState& Camera() const override { return camera; }
    engine::WeakRef<engine::Transform> Transform() const override {
        return engine::WeakRef<engine::Transform>::To(&GetTransform());
    }
    bool LockInput() const override { return locked; }
    void SetLockInput(bool value) override { locked = value; }
    KelCommon::Core::ObservableData<bool> PassengerVisible() const override { return passenger; }
    void SetPassengerVisible(KelCommon::Core::ObservableData<bool> observable) override {
        passenger = observable;
    }
    void ShowLabel(int32_t amount) override { labels.push_back(amount); }
    void Respawn() override { ++respawns; }
    void TaskFail() override { ++taskFails; }
    void ApplyDamage(float amount) override {
        damage += amount;
        ++hits;
    }

    Core::View::CameraState camera;
    bool locked = false;
    KelCommon::Core::ObservableData<bool> passenger{false};
    std::vector<int32_t> labels;
    int taskFails = 0;
    int respawns = 0;
    float damage = 0.0f;
    int hits = 0;

protected:
    void OnAlive() override {
        camera.distance = 7.0f;
        camera.target = engine::WeakRef<engine::Transform>::To(&GetTransform());
        KelCommon::Core::ObservableService<City::Car::IPlayerCity>::Register(this);
    }
    void OnDestroyed() override { KelCommon::Core::ObservableService<City::Car::IPlayerCity>::Release(this); }
};

}  // namespace test_support
