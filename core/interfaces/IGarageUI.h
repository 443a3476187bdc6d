/*
 * Declares two panels that are shown and hidden through abstract calls, the garage one also
 * receiving typed joystick signals. That one inherits Signal from two bases and re-exports both
 * with using declarations, since an unqualified call would otherwise be ambiguous.
 */
#pragma once

#include "core/registry/IModel.h"
#include "core/registry/ISignalHandler.h"
#include "core/signals/Joystick.h"
#include "core/text/TypeNames.h"

namespace Garage::UI {

// The garage interface; it takes the stick's signals itself.
class IGarageUI : public virtual KelCommon::Core::IModel,
                  public virtual KelCommon::Core::ISignalHandler<KelCommon::Controls::JoystickSignal> {
public:
    using KelCommon::Core::IModel::Signal;
    using KelCommon::Core::ISignalHandler<KelCommon::Controls::JoystickSignal>::Signal;

    virtual void Show() = 0;
    virtual void Hide() = 0;
};
KEL_TYPE_NAME(IGarageUI, "Garage.UI.IGarageUI")

// The idle-business panel.
class IIdleGameUI : public virtual KelCommon::Core::IModel {
public:
    virtual void Show() = 0;
    virtual void Hide() = 0;
};
KEL_TYPE_NAME(IIdleGameUI, "Garage.UI.IIdleGameUI")

}  // namespace Garage::UI
