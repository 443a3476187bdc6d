#pragma once

#include <string>

#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "core/registry/IModel.h"
#include "core/registry/ISignalHandler.h"
#include "engine/input/KeyCodes.h"
#include "engine/scene/Component.h"

namespace Core::Audio {

// The sound switch: the host model of its sound button and of the music's mute binder. Any
// string signal toggles it, and so does the M key; the choice persists under
// "__sound_enabled", read two seconds after the switch comes alive (until then it reads off).
// The stored choice silences or sounds music and effects from the first frame, before the
// switch reads it; from then on every change of `Enabled` does.
class ModelBGM final : public engine::Component,
                       public virtual KelCommon::Core::IModel,
                       public virtual KelCommon::Core::ISignalHandler<std::string> {
public:
    ModelBGM();
    ~ModelBGM() override;

    KelCommon::Core::ObservableData<bool> Enabled{false};

    static constexpr const char* kPrefKey = "__sound_enabled";
    static constexpr double kConnectDelay = 2.0;
    static constexpr engine::KeyCode kToggleKey = 'm';

    void Signal(const std::string& key) override;
    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

    // What the stored choice is, as it stands in the save (on when nothing is stored).
    static bool StoredChoice();

protected:
    void OnAlive() override;
    void OnFrame() override;

private:
    void ApplyToSound(bool on, bool fade = true);

    KelCommon::Core::PropertyTable _properties;
    KelCommon::Core::ListenerId _listener{};
};

}  // namespace Core::Audio
