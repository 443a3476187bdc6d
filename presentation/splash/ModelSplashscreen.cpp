#include "presentation/splash/ModelSplashscreen.h"

#include <utility>

#include "core/registry/ObservableService.h"
#include "core/tasks/EZ.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/World.h"

namespace Core::UI {

ModelSplashscreen::ModelSplashscreen() {
    _properties.Add("Visible", Visible);
    _properties.Add("Message", Message);
}

void ModelSplashscreen::OnAlive() {
    KelCommon::Core::ObservableService<ISplashscreen>::Register(this);
}

void ModelSplashscreen::Show(const std::string& message, KelCommon::Core::Callback onComplete) {
    Visible.SetValue(true);
    Message.SetValue(message);
    // What the driver builds at a first draw is built now, behind the cover.
    if (auto* renderer = dynamic_cast<engine::SceneRenderer*>(GetWorld().Renderer()))
        renderer->WarmPipeline();
    KelCommon::Core::EZ::Spawn(GetObject())->Delay(kContinueDelay)->Call(std::move(onComplete));
}

}  // namespace Core::UI
