/*
 * Turns a payment into flying coins. Each public Animate call takes coins from the shared pool one
 * at a time and hands them to LaunchCoin with a growing or shrinking delay, so they leave as a
 * stream although all are launched in the same call. Deposits and withdrawals share Transfer and
 * differ in which end is squashed. When the pool has no coin left, the rest of the stream is
 * dropped.
 */
#include "tutorial/animation/AnimationService.h"

#include <algorithm>

#include "core/registry/ObservableService.h"
#include "engine/anim/Tween.h"
#include "engine/scene/SceneObject.h"
#include "presentation/pooling/ObjectPool.h"
#include "tutorial/animation/CoinFlight.h"

namespace Animation {

namespace {

using KelCommon::Pooling::ObjectPool;

// The next free coin, taken (activated); null when the pool is out of coins or absent.
engine::SceneObject* TakeCoin() {
    ObjectPool* pool = ObjectPool::SharedInstance();
    engine::SceneObject* coin = pool ? pool->GetPooledObject(0) : nullptr;
    // Being active is what marks a coin as taken, so this happens before the next one is asked
    // for.
    if (coin) coin->SetActive(true);
    return coin;
}

// The squash of whoever pays or is paid: pushed flat, springing back within a second.
void Squash(const IAnimationService::TransformRef& target) {
    if (engine::Transform* transform = target.Get())
        engine::Tweens::PunchScale(*transform, glm::vec3(0.0f, -0.3f, 0.0f), 1.0f, 5, 1.0f);
}

}  // namespace

void AnimationService::OnAlive() {
    GetObject().KeepAcrossScenes();
    KelCommon::Core::ObservableService<IAnimationService>::Register(this);
}

void AnimationService::AnimateObject1(const TransformRef& start, const TransformRef& end, int32_t amount) {
    for (int32_t i = 0; i < amount; ++i) {
        engine::SceneObject* coin = TakeCoin();
        // The delay is 1/(i + 3) seconds: the first coin waits 0.33, the tenth 0.08. The amount is
        // not capped here, only by the pool.
        if (!coin) return;
        // Later coins leave earlier, so the stream ends in a rush.
        LaunchCoin(*coin, {start, offset, end, glm::vec3(0.0f), 1.0f / static_cast<float>(i + 3),
                           kObjectFlight, kArcHeight});
    }
}

void AnimationService::AnimateDeposit(const TransformRef& start, const TransformRef& end, int32_t amount) {
    Squash(end);
    Transfer(start, end, amount);
}

void AnimationService::AnimateWithdraw(const TransformRef& start, const TransformRef& end, int32_t amount) {
    Squash(start);
    Transfer(start, end, amount);
}

void AnimationService::Transfer(const TransformRef& start, const TransformRef& end, int32_t amount) {
    // An amount of 25 still sends 10 coins, the last leaving after 9/7, about 1.29 seconds; zero
    // or less sends none.
    const int32_t coins = std::min(amount, kMaxTransferCoins);
    for (int32_t i = 0; i < coins; ++i) {
        engine::SceneObject* coin = TakeCoin();
        if (!coin) return;
        LaunchCoin(*coin, {start, offset, end, offset, static_cast<float>(i) * kTransferSpacing,
                           kTransferFlight, kArcHeight});
    }
}

std::shared_ptr<KelCommon::Core::EZ::EZQueue> AnimationService::BounceTween(float duration,
                                                                            const TransformRef& target) {
    using KelCommon::Core::EZ;
    // The tween runs on the global runner and may outlast the target, so the weak reference is
    // checked on every step.
    return EZ::SpawnGlobal()->Tween(duration, [target](float t) {
        if (engine::Transform* transform = target.Get())
            transform->SetLocalScale(glm::vec3(EZ::Bounce(t, 1.0f)));
    });
}

}  // namespace Animation
