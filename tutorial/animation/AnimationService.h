#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "core/interfaces/IAnimationService.h"
#include "core/tasks/EZ.h"
#include "engine/scene/Component.h"

namespace Animation {

// Makes money visible as it moves: coins from the scene's object pool (entry 0) fly in arcs
// between two objects, and the object paying or being paid squashes. It lives across scenes;
// each coin is one global task chain that ends by giving the coin back.
class AnimationService final : public engine::Component, public IAnimationService {
public:
    glm::vec3 offset{0.0f, 1.0f, 0.0f};

    static constexpr float kArcHeight = 3.0f;
    static constexpr int kMaxTransferCoins = 10;
    static constexpr float kTransferFlight = 0.3f;
    static constexpr float kTransferSpacing = 1.0f / 7.0f;
    static constexpr float kObjectFlight = 1.0f;

    void AnimateObject1(const TransformRef& start, const TransformRef& end, int32_t amount) override;
    void AnimateDeposit(const TransformRef& start, const TransformRef& end, int32_t amount) override;
    void AnimateWithdraw(const TransformRef& start, const TransformRef& end, int32_t amount) override;

    // A scale pulse on `target`: 1 at both ends, 1.25 half-way. No caller in the game yet.
    std::shared_ptr<KelCommon::Core::EZ::EZQueue> BounceTween(float duration, const TransformRef& target);

protected:
    void OnAlive() override;

private:
    void Transfer(const TransformRef& start, const TransformRef& end, int32_t amount);
};

}  // namespace Animation
