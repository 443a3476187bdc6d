#pragma once

#include <string>

#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "core/registry/IModel.h"
#include "core/registry/ISignalHandler.h"
#include "engine/scene/Component.h"

namespace Core::Audio {

// The background-music switch: the host model of its sound button and of the music's mute
// binder. Any string signal toggles it; the choice persists under "__sound_enabled", read two
// seconds after the switch comes alive (until then it reads off).
class ModelBGM final : public engine::Component,
                       public virtual KelCommon::Core::IModel,
                       public virtual KelCommon::Core::ISignalHandler<std::string> {
public:
    ModelBGM();

    KelCommon::Core::ObservableData<bool> Enabled{false};

    static constexpr const char* kPrefKey = "__sound_enabled";
    static constexpr double kConnectDelay = 2.0;

    void Signal(const std::string& key) override;
    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

protected:
    void OnAlive() override;

private:
    KelCommon::Core::PropertyTable _properties;
};

}  // namespace Core::Audio
