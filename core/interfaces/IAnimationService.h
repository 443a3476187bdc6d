/*
 * Declares coin flights as a service: each call takes a start, an end and an amount. The calls
 * return nothing, so a caller cannot learn from them when a flight is over.
 */
#pragma once

#include <cstdint>

#include "core/EngineTypes.h"
#include "core/registry/IModel.h"
#include "core/text/TypeNames.h"
#include "engine/base/Trackable.h"

namespace Animation {

// Coin flights between two objects.
class IAnimationService : public virtual KelCommon::Core::IModel {
public:
    using TransformRef = engine::WeakRef<engine::Transform>;

    // Both ends are weak references, which read null once their object is gone, so an
    // implementation has to check them before each use.
    virtual void AnimateObject1(const TransformRef& start, const TransformRef& end, int32_t amount) = 0;
    virtual void AnimateDeposit(const TransformRef& start, const TransformRef& end, int32_t amount) = 0;
    virtual void AnimateWithdraw(const TransformRef& start, const TransformRef& end, int32_t amount) = 0;
};
KEL_TYPE_NAME(IAnimationService, "Animation.IAnimationService")

}  // namespace Animation
