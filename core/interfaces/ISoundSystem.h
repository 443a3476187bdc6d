#pragma once

#include "core/observable/ObservableData.h"
#include "core/registry/IModel.h"
#include "core/text/TypeNames.h"

namespace Core::Audio {

// The music selection that scene binders follow.
class ISoundSystem : public virtual KelCommon::Core::IModel {
public:
    virtual KelCommon::Core::ObservableData<bool> Phonk() const = 0;
};
KEL_TYPE_NAME(ISoundSystem, "Core.Audio.ISoundSystem")

}  // namespace Core::Audio
