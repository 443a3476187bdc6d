#include "presentation/sound/ModelBGM.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Core::Audio {

ModelBGM::ModelBGM() {
    _properties.Add("Enabled", Enabled);
}

void ModelBGM::OnAlive() {
    GetObject().KeepAcrossScenes();
    GetWorld().Wait(
        kConnectDelay, [this] { Enabled.ConnectPref(kPrefKey, true); }, this);
}

void ModelBGM::Signal(const std::string& /*key*/) {
    Enabled.SetValue(!Enabled.Value());
}

}  // namespace Core::Audio
