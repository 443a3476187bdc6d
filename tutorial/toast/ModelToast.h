#pragma once

#include <string>

#include "core/interfaces/IToast.h"
#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "core/registry/IModel.h"
#include "engine/scene/Component.h"

namespace Toast {

// A short notice ("not enough coins") shown for a few seconds of real time. Toasts are neither
// queued nor cancelled: a second one replaces the text at once, and each call's own timer hides
// whatever is showing when it runs out.
class ModelToast final : public engine::Component, public IToast, public virtual KelCommon::Core::IModel {
public:
    ModelToast();

    float defaultDuration = 3.0f;
    KelCommon::Core::ObservableData<bool> Visible{false};
    KelCommon::Core::ObservableData<std::string> Message{std::string()};

    void Show(const std::string& message, float duration) override;
    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

protected:
    void OnAlive() override;

private:
    KelCommon::Core::PropertyTable _properties;
};

}  // namespace Toast
