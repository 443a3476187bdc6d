#pragma once

#include <cstdint>

#include "core/registry/IModel.h"
#include "core/text/EnumNames.h"
#include "core/text/TypeNames.h"

namespace Core::UI {

// Title, message, button captions and who receives the answer; the popup defines it.
struct PopupData;

// The answer the popup sends to its context.
enum class PopupResponse : int32_t { Accept = 0, Decline = 1 };
KEL_ENUM_NAMES(PopupResponse, "Accept", "Decline")
KEL_TYPE_NAME(PopupResponse, "Core.UI.PopupResponse")

// The yes/no dialog.
class IPopup : public virtual KelCommon::Core::IModel {
public:
    virtual void ShowPopup(const PopupData& data) = 0;
    virtual void HidePopup() = 0;
};
KEL_TYPE_NAME(IPopup, "Core.UI.IPopup")

}  // namespace Core::UI
