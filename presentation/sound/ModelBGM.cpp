#include "presentation/sound/ModelBGM.h"

#include "core/observable/PrefCodec.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Core::Audio {

ModelBGM::ModelBGM() {
    _properties.Add("Enabled", Enabled);
    // Before the stored choice is connected, a toggle lives in memory only and the sound keeps
    // the stored choice (it replaces the toggle two seconds in).
    _listener = Enabled.Listeners().Add([this](const bool& on) {
        if (Enabled.Connected()) ApplyToSound(on);
    });
}

ModelBGM::~ModelBGM() {
    Enabled.Listeners().Remove(_listener);
}

bool ModelBGM::StoredChoice() {
    const engine::PrefStore* store = engine::Prefs::Current();
    return store ? KelCommon::Core::PrefCodec<bool>::Load(*store, kPrefKey, true) : true;
}

void ModelBGM::OnAlive() {
    GetObject().KeepAcrossScenes();
    ApplyToSound(StoredChoice(), false);
    GetWorld().Wait(
        kConnectDelay,
        [this] {
            Enabled.ConnectPref(kPrefKey, true);
            ApplyToSound(Enabled.Value());
        },
        this);
}

void ModelBGM::OnFrame() {
    const engine::Input* input = engine::Input::Of(GetWorld());
    if (input && input->GetKeyDown(kToggleKey)) Signal(std::string("key"));
}

void ModelBGM::Signal(const std::string& /*key*/) {
    Enabled.SetValue(!Enabled.Value());
}

void ModelBGM::ApplyToSound(bool on, bool fade) {
    if (engine::AudioSystem* audio = engine::AudioSystem::Of(GetWorld())) audio->SetMuted(!on, fade);
}

}  // namespace Core::Audio
