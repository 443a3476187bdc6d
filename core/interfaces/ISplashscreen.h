#pragma once

#include <string>

#include "core/registry/Callback.h"
#include "core/registry/IModel.h"
#include "core/text/TypeNames.h"

namespace Core::UI {

// The full-screen cover shown while a level loads.
class ISplashscreen : public virtual KelCommon::Core::IModel {
public:
    virtual void Show(const std::string& message, KelCommon::Core::Callback onComplete) = 0;
    virtual void Hide() = 0;
};
KEL_TYPE_NAME(ISplashscreen, "Core.UI.ISplashscreen")

}  // namespace Core::UI
