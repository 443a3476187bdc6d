#pragma once

#include <cstdint>

#include "core/observable/ListenerList.h"
#include "core/registry/IModel.h"
#include "core/text/TypeNames.h"

namespace KelCommon::Controls {

// Key presses of the keys the scene watches, as engine key codes.
class IInput : public virtual Core::IModel {
public:
    virtual Core::ListenerList<int32_t>& Listeners() = 0;
};
KEL_TYPE_NAME(IInput, "KelCommon.Controls.IInput")

}  // namespace KelCommon::Controls
