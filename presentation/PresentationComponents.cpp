#include "presentation/PresentationComponents.h"

#include "engine/prefab/ComponentFactory.h"
#include "presentation/binders/AnimatorBinders.h"
#include "presentation/binders/ObjectBinders.h"
#include "presentation/binders/ParticleBinders.h"
#include "presentation/binders/RendererBinders.h"
#include "presentation/camera/ZBindCameraLayerMask.h"
#include "presentation/camera/ZTransparentable.h"
#include "presentation/controls/ZClickable.h"
#include "presentation/events/ServiceEventBroker.h"
#include "presentation/pooling/ObjectPool.h"
#include "presentation/popup/ModelPopup.h"
#include "presentation/scene/RotateCanvas.h"
#include "presentation/scene/ScrollTexture.h"
#include "presentation/scene/ZLinkSceneObject.h"
#include "presentation/sound/ModelBGM.h"
#include "presentation/splash/ModelSplashscreen.h"
#include "presentation/sound/ModelMusic.h"
#include "presentation/utils/PrefabFields.h"

namespace KelCommon {

namespace {

// Every name-bound binder has its `key`.
template <typename B>
engine::FieldTable<B>& RegisterBinder(engine::ComponentFactory& factory, const char* name) {
    return factory.Register<B>(name).Field("key", &B::key);
}

void RegisterBinders(engine::ComponentFactory& factory) {
    using namespace Binders;
    RegisterBinder<ZBindActive>(factory, "ZBindActive").Field("invert", &ZBindActive::invert);
    RegisterBinder<ZBindAnimatorActive>(factory, "ZBindAnimatorActive").Field("invert", &ZBindAnimatorActive::invert);
    RegisterBinder<ZBindAnimatorFloat>(factory, "ZBindAnimatorFloat")
        .Field("animParam", &ZBindAnimatorFloat::animParam);
    RegisterBinder<ZBindAnimatorLook>(factory, "ZBindAnimatorLook")
        .Field("lookWeight", &ZBindAnimatorLook::lookWeight)
        .Field("lookTarget", &ZBindAnimatorLook::lookTarget);
    RegisterBinder<ZBindParticleActive>(factory, "ZBindParticleActive")
        .Field("invert", &ZBindParticleActive::invert)
        .Field("def", &ZBindParticleActive::def);
    RegisterBinder<ZBindParticleColor>(factory, "ZBindParticleColor");
    RegisterBinder<ZBindParticleEmission>(factory, "ZBindParticleEmission");
    RegisterBinder<ZBindParticleTransparency>(factory, "ZBindParticleTransparency")
        .Field("colorRange", &ZBindParticleTransparency::colorRange);
    RegisterBinder<ZBindMaterial>(factory, "ZBindMaterial");
    RegisterBinder<ZBindMesh>(factory, "ZBindMesh");
    RegisterBinder<ZBindSkinnedMaterial>(factory, "ZBindSkinnedMaterial");
    RegisterBinder<ZBindSkinnedMesh>(factory, "ZBindSkinnedMesh");
}

// A mask field written as a list of layer names.
template <typename C>
engine::FieldTable<C>& LayerMaskField(engine::FieldTable<C>& table, std::string name, uint32_t C::*member) {
    return table.Custom(std::move(name), [member](const nlohmann::json& value, engine::FieldReader& reader,
                                                  engine::FieldApply<C>& apply) {
        uint32_t mask = 0;
        if (!Utils::ReadLayerMask(value, reader, mask)) return false;
        apply = [member, mask](C& component, const engine::InstanceLinks&) { component.*member = mask; };
        return true;
    });
}

void RegisterCameraParts(engine::ComponentFactory& factory) {
    using namespace ::Core::View;
    auto& layerMask = RegisterBinder<ZBindCameraLayerMask>(factory, "ZBindCameraLayerMask");
    LayerMaskField(layerMask, "onTrue", &ZBindCameraLayerMask::onTrue);
    LayerMaskField(layerMask, "onFalse", &ZBindCameraLayerMask::onFalse);
    factory.Register<ZTransparentable>("ZTransparentable")
        .Custom("transpMat", [](const nlohmann::json& value, engine::FieldReader& reader,
                                engine::FieldApply<ZTransparentable>& apply) {
            std::shared_ptr<engine::Material> material;
            if (!Utils::ReadMaterial(value, reader, material)) return false;
            apply = [material](ZTransparentable& component, const engine::InstanceLinks&) {
                component.transpMat = material;
            };
            return true;
        });
}

void RegisterControls(engine::ComponentFactory& factory) {
    using namespace Controls;
    factory.Register<ZClickable>("ZClickable").Field("key", &ZClickable::key);
}

void RegisterSceneUtilities(engine::ComponentFactory& factory) {
    using namespace Utils;
    factory.Register<RotateCanvas>("RotateCanvas").Field("scale", &RotateCanvas::scale);
    factory.Register<ZBindLookRotation>("ZBindLookRotation");
    factory.Register<ScrollTexture>("ScrollTexture").Field("delta", &ScrollTexture::delta);
    factory.Register<ZLinkSceneObject>("ZLinkSceneObject").Field("key", &ZLinkSceneObject::key);
}

void RegisterSceneServices(engine::ComponentFactory& factory) {
    factory.Register<::Core::UI::ModelPopup>("ModelPopup");
    factory.Register<::Core::UI::ModelSplashscreen>("ModelSplashscreen");
    factory.Register<::Core::Audio::ModelMusic>("ModelMusic");
    factory.Register<::Core::Audio::ModelBGM>("ModelBGM");
    factory.Register<::Core::Events::ServiceEventBroker>("ServiceEventBroker");
    factory.Register<Pooling::ObjectPool>("ObjectPool").Field("entries", &Pooling::ObjectPool::entries);
}

}  // namespace

void RegisterPresentationComponents(engine::ComponentFactory& factory) {
    RegisterBinders(factory);
    RegisterCameraParts(factory);
    RegisterControls(factory);
    RegisterSceneUtilities(factory);
    RegisterSceneServices(factory);
}

}  // namespace KelCommon
