/*
 * Tells a component factory which presentation classes exist, the string each goes by and which
 * members a prefab may set. One public function runs five private ones, each covering a group of
 * components, and the factory passed in is all they share. Plain members go through `Field`, while
 * layer masks, key lists and a material need `Custom` readers. Such a reader works in two steps:
 * it parses the JSON into a local value, then leaves a closure that writes this value into a
 * component.
 */
#include "presentation/PresentationComponents.h"

#include "engine/prefab/ComponentFactory.h"
#include "presentation/binders/AnimatorBinders.h"
#include "presentation/binders/AudioBinders.h"
#include "presentation/binders/CanvasBinders.h"
#include "presentation/binders/InterfaceBinders.h"
#include "presentation/binders/ObjectBinders.h"
#include "presentation/binders/ParticleBinders.h"
#include "presentation/binders/RendererBinders.h"
#include "presentation/camera/ModelCamera.h"
#include "presentation/camera/ZBindCameraLayerMask.h"
#include "presentation/camera/ZCameraOverlay.h"
#include "presentation/camera/ZLocateCamera.h"
#include "presentation/camera/ZTransparentable.h"
#include "presentation/controls/InputService.h"
#include "presentation/controls/ServiceTouchInput.h"
#include "presentation/controls/ZButtonFSM.h"
#include "presentation/controls/ZClickable.h"
#include "presentation/controls/ZColliderFSM.h"
#include "presentation/controls/ZJoystick.h"
#include "presentation/controls/ZKeySignal.h"
#include "presentation/events/ServiceEventBroker.h"
#include "presentation/pooling/ObjectPool.h"
#include "presentation/popup/ModelPopup.h"
#include "presentation/popup/ZColliderPopup.h"
#include "presentation/scene/NScrollRect.h"
#include "presentation/scene/RotateCanvas.h"
#include "presentation/scene/ScrollTexture.h"
#include "presentation/scene/ZFpsCounter.h"
#include "presentation/scene/ZLinkSceneObject.h"
#include "presentation/scene/ZSpin.h"
#include "presentation/sound/ModelBGM.h"
#include "presentation/sound/ModelMusic.h"
#include "presentation/sound/ZSoundToggle.h"
#include "presentation/splash/ModelSplashscreen.h"
#include "presentation/utils/EnumFields.h"
#include "presentation/utils/PrefabFields.h"

namespace KelCommon::Controls {

// Prefabs name a stick's type by its member name.
inline auto FieldEnumNames(JoystickType type) {
    return Utils::EnumFieldNames(type);
}

}  // namespace KelCommon::Controls

namespace KelCommon {

namespace {

// Every name-bound binder has its `key`.
template <typename B>
engine::FieldTable<B>& RegisterBinder(engine::ComponentFactory& factory, const char* name) {
    // Returns the field table so that a caller can chain the binder's further fields after `key`.
    // A type without a member `key` fails to compile here.
    return factory.Register<B>(name).Field("key", &B::key);
}

void RegisterBinders(engine::ComponentFactory& factory) {
    using namespace Binders;
    RegisterBinder<ZBindActive>(factory, "ZBindActive").Field("invert", &ZBindActive::invert);
    RegisterBinder<ZBindAnimatorActive>(factory, "ZBindAnimatorActive")
        .Field("invert", &ZBindAnimatorActive::invert);
    // Here `invert` works on muting, as value == invert: a false value mutes with `invert` off, a
    // true one with it on. The two binders above use value != invert to switch something on, so
    // the prefab flag reads the same way in all three.
    RegisterBinder<ZBindAudioSourceMute>(factory, "ZBindAudioSourceMute")
        .Field("invert", &ZBindAudioSourceMute::invert);
    // The binder's `_targetVal` and `_curVal` are public too, but they are running state of the
    // easing and so are not offered to prefabs.
    RegisterBinder<ZBindAnimatorFloat>(factory, "ZBindAnimatorFloat")
        .Field("animParam", &ZBindAnimatorFloat::animParam);
    // A `lookTarget` set by the prefab is just a starting point: the binder's SetValue overwrites
    // the same member with each bound value it receives.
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
    RegisterBinder<ZBindSpriteColor>(factory, "ZBindSpriteColor");

    RegisterBinder<ZBindCanvas>(factory, "ZBindCanvas");
    RegisterBinder<ZBindCanvasFade>(factory, "ZBindCanvasFade");
    // Needs `offscreen` as the window's hidden position. The fading binder has no such field,
    // since it starts its transition with `slide` false and the position is then ignored.
    RegisterBinder<ZBindCanvasTranslate>(factory, "ZBindCanvasTranslate")
        .Field("offscreen", &ZBindCanvasTranslate::offscreen);
    RegisterBinder<ZBindLabel>(factory, "ZBindLabel").Field("mask", &ZBindLabel::mask);
    RegisterBinder<ZBindLabelFloat>(factory, "ZBindLabelFloat").Field("mask", &ZBindLabelFloat::mask);
    RegisterBinder<ZBindLabelInt>(factory, "ZBindLabelInt").Field("mask", &ZBindLabelInt::mask);
    RegisterBinder<ZBindLabelLegacy>(factory, "ZBindLabelLegacy").Field("mask", &ZBindLabelLegacy::mask);
    RegisterBinder<ZBindLabelIcon>(factory, "ZBindLabelIcon");
    RegisterBinder<ZBindImageColor>(factory, "ZBindImageColor");
    RegisterBinder<ZBindImageFill>(factory, "ZBindImageFill");
    RegisterBinder<ZBindImageSprite>(factory, "ZBindImageSprite");
    RegisterBinder<ZBindProgressBar>(factory, "ZBindProgressBar");
    RegisterBinder<ZBindSlider>(factory, "ZBindSlider");
}

// A mask field written as a list of layer names.
template <typename C>
engine::FieldTable<C>& LayerMaskField(engine::FieldTable<C>& table, std::string name, uint32_t C::*member) {
    // The member pointer is captured by value, because the reader is kept by the table and runs
    // after this function has returned. `C` is deduced from both the table and the pointer, so the
    // mask must be declared in the component class itself, not in a base.
    return table.Custom(std::move(name), [member](const nlohmann::json& value, engine::FieldReader& reader,
                                                  engine::FieldApply<C>& apply) {
        uint32_t mask = 0;
        // On a failed read `apply` stays as it came in and the half-read mask is dropped, so no
        // component is touched.
        if (!Utils::ReadLayerMask(value, reader, mask)) return false;
        // Copies the finished mask into the closure, as the local is gone by the time it runs. The
        // names are thus resolved once, however many components the closure is applied to.
        apply = [member, mask](C& component, const engine::InstanceLinks&) { component.*member = mask; };
        return true;
    });
}

void RegisterCameraParts(engine::ComponentFactory& factory) {
    using namespace ::Core::View;
    factory.Register<ModelCamera>("ModelCamera");
    factory.Register<ZLocateCamera>("ZLocateCamera");
    factory.Register<ZCameraOverlay>("ZCameraOverlay").Field("alertLabel", &ZCameraOverlay::alertLabel);
    // Must stay a reference: fields added to a copy of the table would not reach the factory. It
    // is named because LayerMaskField is a free function and cannot be chained with a dot like
    // `Field`.
    auto& layerMask = RegisterBinder<ZBindCameraLayerMask>(factory, "ZBindCameraLayerMask");
    LayerMaskField(layerMask, "onTrue", &ZBindCameraLayerMask::onTrue);
    LayerMaskField(layerMask, "onFalse", &ZBindCameraLayerMask::onFalse);
    factory.Register<ZTransparentable>("ZTransparentable")
        .Custom("transpMat", [](const nlohmann::json& value, engine::FieldReader& reader,
                                engine::FieldApply<ZTransparentable>& apply) {
            std::shared_ptr<engine::Material> material;
            if (!Utils::ReadMaterial(value, reader, material)) return false;
            // The captured shared_ptr keeps the material alive as long as the closure exists. Each
            // component the closure is applied to gets this same material, not a copy, so a change
            // made to it through one shows on the others.
            apply = [material](ZTransparentable& component, const engine::InstanceLinks&) {
                component.transpMat = material;
            };
            return true;
        });
}

// A list of keys written by their names, read into `member`.
template <typename T>
auto KeyListField(std::vector<engine::KeyCode> T::*member) {
    // Unlike LayerMaskField this registers nothing; it returns the reader, for the caller to pass
    // to `Custom` under a name of its choice. `T` comes from the member pointer alone, so the list
    // must be declared in the registered class: an inherited one would give a reader for the base.
    return [member](const nlohmann::json& value, engine::FieldReader& reader, engine::FieldApply<T>& apply) {
        std::vector<engine::KeyCode> keys;
        if (!Utils::ReadKeyList(value, reader, keys)) return false;
        // Assigns the whole list, so keys from the prefab replace the component's initial ones
        // rather than adding to them.
        apply = [member, keys](T& component, const engine::InstanceLinks&) { component.*member = keys; };
        return true;
    };
}

// A stick's `type` is written "joystickType" in prefabs, where "type" names the component.
void RegisterControls(engine::ComponentFactory& factory) {
    using namespace Controls;
    factory.Register<ZClickable>("ZClickable").Field("key", &ZClickable::key);
    factory.Register<ZButtonFSM>("ZButtonFSM").Field("key", &ZButtonFSM::key);
    factory.Register<ZColliderFSM>("ZColliderFSM").Field("key", &ZColliderFSM::key);
    factory.Register<ZKeySignal>("ZKeySignal")
        .Field("key", &ZKeySignal::key)
        .Custom("keys", KeyListField(&ZKeySignal::keys));
    factory.Register<ZJoystick>("ZJoystick")
        .Field("joystickType", &ZJoystick::type)
        .Field("sensitivity", &ZJoystick::sensitivity);
    factory.Register<ServiceTouchInput>("ServiceTouchInput")
        .Field("joystickType", &ServiceTouchInput::type)
        .Field("anchor", &ServiceTouchInput::anchor)
        .Field("stick", &ServiceTouchInput::stick);
    // Shares the key reader with ZKeySignal, so both lists are written in the same form in
    // prefabs.
    factory.Register<InputService>("InputService").Custom("usedKeys", KeyListField(&InputService::usedKeys));
}

void RegisterSceneUtilities(engine::ComponentFactory& factory) {
    using namespace Utils;
    factory.Register<RotateCanvas>("RotateCanvas").Field("scale", &RotateCanvas::scale);
    // Despite its prefix it does not go through RegisterBinder, so no `key` field is set up for it
    // here.
    factory.Register<ZBindLookRotation>("ZBindLookRotation");
    factory.Register<ScrollTexture>("ScrollTexture").Field("delta", &ScrollTexture::delta);
    factory.Register<ZLinkSceneObject>("ZLinkSceneObject").Field("key", &ZLinkSceneObject::key);
    factory.Register<ZFpsCounter>("ZFpsCounter");
    factory.Register<ZSpin>("ZSpin")
        .Field("axis", &ZSpin::axis)
        .Field("degreesPerSecond", &ZSpin::degreesPerSecond);
    factory.Register<NScrollRect>("NScrollRect")
        .Field("horizontal", &NScrollRect::horizontal)
        .Field("vertical", &NScrollRect::vertical)
        .Field("inertia", &NScrollRect::inertia);
}

void RegisterSceneServices(engine::ComponentFactory& factory) {
    // The leading `::` matters: inside KelCommon a plain `Core` would find KelCommon::Core, a
    // different namespace from the global one that holds these classes.
    factory.Register<::Core::UI::ModelPopup>("ModelPopup");
    factory.Register<::Core::UI::ModelSplashscreen>("ModelSplashscreen");
    factory.Register<::Core::UI::ZColliderPopup>("ZColliderPopup")
        .Field("popup", &::Core::UI::ZColliderPopup::popup);
    factory.Register<::Core::Audio::ModelMusic>("ModelMusic");
    factory.Register<::Core::Audio::ModelBGM>("ModelBGM");
    factory.Register<::Core::Audio::ZSoundToggle>("ZSoundToggle")
        .Field("onText", &::Core::Audio::ZSoundToggle::onText)
        .Field("offText", &::Core::Audio::ZSoundToggle::offText);
    factory.Register<::Core::Events::ServiceEventBroker>("ServiceEventBroker");
    factory.Register<Pooling::ObjectPool>("ObjectPool").Field("entries", &Pooling::ObjectPool::entries);
}

}  // namespace

// The sole way in from outside, as the five helpers sit in an unnamed namespace. A new component
// must be added to one of them, and a new helper called here, or the factory will not learn of it
// from this code.
void RegisterPresentationComponents(engine::ComponentFactory& factory) {
    RegisterBinders(factory);
    RegisterCameraParts(factory);
    RegisterControls(factory);
    RegisterSceneUtilities(factory);
    RegisterSceneServices(factory);
}

}  // namespace KelCommon
