/*
 * Hands one driver to each group of commands in turn, with just the world, input or frame times
 * that group works on. The game and frame-times handlers keep references to what they get, so the
 * world and the times must outlive the driver's use of them.
 */
#include "app/DriverCommands.h"

#include "app/FrameTimes.h"
#include "app/GameCommands.h"
#include "engine/automation/Driver.h"
#include "engine/automation/InputCommands.h"
#include "engine/automation/PrefCommands.h"
#include "engine/automation/SceneCommands.h"
#include "engine/ui/DialogCommands.h"
#include "engine/ui/UiCommands.h"

namespace app {

void RegisterDriverCommands(engine::Driver& driver, engine::World& world, engine::Input& input,
                            FrameTimes& times) {
    engine::RegisterSceneCommands(driver, world);
    engine::RegisterInputCommands(driver, input);
    engine::RegisterUiCommands(driver, world, input);
    engine::RegisterDialogCommands(driver, world);
    engine::RegisterPrefCommands(driver);
    RegisterGameCommands(driver, world);
    RegisterFrameTimesCommand(driver, times);
}

}  // namespace app
