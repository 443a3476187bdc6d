/*
 * Declares the drive's two panels as services that can be shown, hidden and sent a button's key as
 * a string. ICityUI also hands out the observable values of the ride. Both interfaces name the
 * Signal of each base in a using declaration, as a call would otherwise be ambiguous between the
 * two.
 */
#pragma once

#include <string>

#include "core/observable/ObservableData.h"
#include "core/registry/IModel.h"
#include "core/registry/ISignalHandler.h"
#include "core/text/TypeNames.h"

namespace City::UI {

// The driving interface: customer message, countdown and damage bar; it takes button commands.
class ICityUI : public virtual KelCommon::Core::IModel,
                public virtual KelCommon::Core::ISignalHandler<std::string> {
public:
    using KelCommon::Core::IModel::Signal;
    using KelCommon::Core::ISignalHandler<std::string>::Signal;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    // ModelCityUI has no setter for the message: a ride writes it through the returned handle, and
    // an empty string hides the message panel.
    virtual KelCommon::Core::ObservableData<std::string> CustomerMessage() const = 0;
    // Separate from the text, so the countdown can be hidden without clearing it.
    virtual KelCommon::Core::ObservableData<bool> TimerVisible() const = 0;
    // Holds finished text, so whoever writes the countdown also formats the time.
    virtual KelCommon::Core::ObservableData<std::string> TimerCounter() const = 0;
    virtual KelCommon::Core::ObservableData<bool> DamageBarVisible() const = 0;
    virtual KelCommon::Core::ObservableData<float> DamageBarProgress() const = 0;
};
KEL_TYPE_NAME(ICityUI, "City.UI.ICityUI")

// The pause panel of the drive.
class IPauseUI : public virtual KelCommon::Core::IModel,
                 public virtual KelCommon::Core::ISignalHandler<std::string> {
public:
    using KelCommon::Core::IModel::Signal;
    using KelCommon::Core::ISignalHandler<std::string>::Signal;

    virtual void Show() = 0;
    virtual void Hide() = 0;
};
KEL_TYPE_NAME(IPauseUI, "City.UI.IPauseUI")

}  // namespace City::UI
