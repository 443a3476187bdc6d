/*
 * Tells the component factory how to create the guide's component types by name, and which of
 * their members a prefab can set through Field.
 */
#include "tutorial/tutorial/RegisterTutorial.h"

#include "engine/prefab/ComponentFactory.h"
#include "tutorial/tutorial/ModelTutorialArrow.h"
#include "tutorial/tutorial/ModelTutorialUI.h"
#include "tutorial/tutorial/ServiceTutorial.h"
#include "tutorial/tutorial/ZTutorialActivator.h"
#include "tutorial/tutorial/ZTutorialHint.h"

namespace Tutorial {

void RegisterTutorialGuideComponents(engine::ComponentFactory& factory) {
    // The lesson itself is prefab data: the service copies this script into its queue when it
    // comes alive on the first level.
    factory.Register<ServiceTutorial>("ServiceTutorial").Field("script", &ServiceTutorial::script);
    factory.Register<ModelTutorialUI>("ModelTutorialUI");
    factory.Register<ModelTutorialArrow>("ModelTutorialArrow").Field("vOffset", &ModelTutorialArrow::vOffset);
    factory.Register<ZTutorialActivator>("ZTutorialActivator")
        .Field("unlockStep", &ZTutorialActivator::unlockStep);
    factory.Register<ZTutorialHint>("ZTutorialHint");
}

}  // namespace Tutorial
