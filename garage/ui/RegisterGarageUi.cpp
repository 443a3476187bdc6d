/*
 * Adds three garage components to a factory under fixed strings; renaming a class leaves its
 * string, and so the prefabs, as they were.
 */
#include "garage/ui/RegisterGarageUi.h"

#include "engine/prefab/ComponentFactory.h"
#include "garage/ui/ModelGarageUI.h"
#include "garage/ui/ModelIdleGameUI.h"
#include "garage/ui/ZOpenIdlePanel.h"

namespace Garage {

void RegisterGarageUiComponents(engine::ComponentFactory& factory) {
    factory.Register<UI::ModelGarageUI>("ModelGarageUI");
    factory.Register<UI::ModelIdleGameUI>("ModelIdleGameUI");
    factory.Register<UI::ZOpenIdlePanel>("ZOpenIdlePanel");
}

}  // namespace Garage
