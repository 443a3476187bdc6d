/*
 * Declares how a level's rating is set up, changed and watched. The getters return observable
 * handles by value, and copies share one value and listener list, so a subscriber sees later
 * writes.
 */
#pragma once

#include <cstdint>

#include "core/observable/ObservableData.h"
#include "core/registry/IModel.h"
#include "core/text/TypeNames.h"

namespace Core::LevelLoader {
struct LevelEntry;
}

namespace Core::Rating {

// The rating that measures progress through a level towards its target.
class IRating : public virtual KelCommon::Core::IModel {
public:
    virtual KelCommon::Core::ObservableData<int32_t> Rating() const = 0;
    virtual KelCommon::Core::ObservableData<float> Progress() const = 0;
    virtual KelCommon::Core::ObservableData<bool> LevelComplete() const = 0;
    virtual void Init(const LevelLoader::LevelEntry& level) = 0;
    // The amount is signed, so the type admits losses as well as gains.
    virtual void Update(int32_t delta) = 0;
};
KEL_TYPE_NAME(IRating, "Core.Rating.IRating")

}  // namespace Core::Rating
