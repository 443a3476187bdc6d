#pragma once

#include <cstdint>
#include <string>

#include "core/EngineTypes.h"
#include "core/observable/ObservableData.h"
#include "core/registry/IModel.h"
#include "core/registry/ISignalHandler.h"
#include "core/signals/TutorialSignal.h"
#include "core/text/TypeNames.h"
#include "engine/base/Trackable.h"

namespace Tutorial {

// The tutorial script; reporters send it their events directly.
class ITutorial : public virtual KelCommon::Core::ISignalHandler<TutorialSignal> {
public:
    virtual KelCommon::Core::ObservableData<int32_t> StepIndex() const = 0;
};
KEL_TYPE_NAME(ITutorial, "Tutorial.ITutorial")

// The tutorial's message panel.
class ITutorialUI : public virtual KelCommon::Core::IModel {
public:
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetMessage(const std::string& message) = 0;
};
KEL_TYPE_NAME(ITutorialUI, "Tutorial.ITutorialUI")

// The arrow over the player that points at the current task's object; empty for none.
class ITutorialArrow {
public:
    virtual ~ITutorialArrow() = default;
    virtual engine::WeakRef<engine::Transform> Target() const = 0;
    virtual void SetTarget(engine::WeakRef<engine::Transform> target) = 0;
};
KEL_TYPE_NAME(ITutorialArrow, "Tutorial.ITutorialArrow")

}  // namespace Tutorial
