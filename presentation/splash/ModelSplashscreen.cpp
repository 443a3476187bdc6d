#include "presentation/splash/ModelSplashscreen.h"

#include <utility>

#include "core/registry/ObservableService.h"
#include "core/tasks/EZ.h"
#include "engine/render/GpuCache.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/World.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/TextureAtlas.h"
#include "engine/ui/TextWarmUp.h"
#include "engine/ui/UiResources.h"

namespace Core::UI {

ModelSplashscreen::ModelSplashscreen() {
    _properties.Add("Visible", Visible);
    _properties.Add("Message", Message);
}

void ModelSplashscreen::OnAlive() {
    KelCommon::Core::ObservableService<ISplashscreen>::Register(this);
}

void ModelSplashscreen::Show(const std::string& message, KelCommon::Core::Callback onComplete) {
    if (!Visible.Value()) _framesShown = 0;
    Visible.SetValue(true);
    Message.SetValue(message);
    // What the driver builds at a first draw is built now, behind the cover.
    if (auto* renderer = dynamic_cast<engine::SceneRenderer*>(GetWorld().Renderer()))
        renderer->WarmPipeline();
    KelCommon::Core::EZ::Spawn(GetObject())->Delay(kContinueDelay)->Call(std::move(onComplete));
}

void ModelSplashscreen::OnFrame() {
    if (!Visible.Value() || _framesShown++ < kFramesBeforeTextWarmUp) return;
    engine::UiResources& resources = engine::UiResources::Shared();
    if (engine::GlyphCache* glyphs = resources.Glyphs(); glyphs && resources.TextAhead().Pending() > 0)
        resources.TextAhead().Step(*glyphs);
    // A new page would otherwise go to the card whole in the frame that first draws from it.
    if (auto* renderer = dynamic_cast<engine::SceneRenderer*>(GetWorld().Renderer())) {
        engine::TextureAtlas& atlas = resources.Atlas();
        for (int page = 0; page < atlas.PageCount(); ++page)
            renderer->GetRenderer().Cache().UploadAhead(atlas.Page(page), kAtlasBytesPerFrame);
    }
}

}  // namespace Core::UI
