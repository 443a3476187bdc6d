#pragma once

#include "engine/base/Trackable.h"

namespace engine {
class Collider;
}

namespace KelCommon::Pooling {

// A pooled item told when it is handed out and when it is given back.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnGet() = 0;
    virtual void OnRemove() = 0;
};

// Something a player picks up by walking into it. Nothing in the game implements it yet.
class ILootable {
public:
    virtual ~ILootable() = default;
    virtual void OnLootTriggerEnter(engine::Collider& other) = 0;
    virtual void Use() = 0;
    virtual void Remove() = 0;
};

}  // namespace KelCommon::Pooling
