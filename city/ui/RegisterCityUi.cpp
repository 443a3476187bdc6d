/*
 * Ties the names used in prefabs to component types and to the members a prefab can set; the
 * strings are separate from the C++ names, so renaming a member leaves its prefab key alone.
 */
#include "city/ui/RegisterCityUi.h"

#include "city/ui/ModelCityUI.h"
#include "city/ui/ModelPauseUI.h"
#include "city/ui/ZBindRotation.h"
#include "engine/prefab/ComponentFactory.h"

namespace City {

void RegisterCityUiComponents(engine::ComponentFactory& factory) {
    factory.Register<UI::ModelCityUI>("ModelCityUI")
        .Field("speedFullScale", &UI::ModelCityUI::speedFullScale);
    // Has no fields: `Visible` changes at runtime through Show and Hide.
    factory.Register<UI::ModelPauseUI>("ModelPauseUI");
    factory.Register<UI::ZBindRotation>("ZBindRotation")
        .Field("key", &UI::ZBindRotation::key)
        .Field("multiplier", &UI::ZBindRotation::multiplier)
        .Field("targetVal", &UI::ZBindRotation::targetVal);
}

}  // namespace City
