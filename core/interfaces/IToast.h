#pragma once

#include <string>

#include "core/text/TypeNames.h"

namespace Toast {

// A short notice at the top of the screen.
class IToast {
public:
    virtual ~IToast() = default;
    // A duration of 0 or less uses the toast's own default.
    virtual void Show(const std::string& message, float duration) = 0;
};
KEL_TYPE_NAME(IToast, "Toast.IToast")

}  // namespace Toast
