/*
 * Collects a snapshot of the game for the driver's "status" command. Each value is read through a
 * global service or the game object, and each may be absent, so the fill step substitutes a
 * default and the same fields are present in every reply. Which player service is backed by a
 * scene object decides the scene name and the player's path. The open dialog is described by the
 * screen points of its visible buttons.
 */
#include "app/GameStatus.h"

#include "core/interfaces/IBalance.h"
#include "core/interfaces/IPlayerCity.h"
#include "core/interfaces/IPlayerGarage.h"
#include "core/interfaces/IPopup.h"
#include "core/interfaces/IRating.h"
#include "core/registry/ObservableService.h"
#include "engine/automation/Driver.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCommands.h"
#include "engine/ui/UiScreen.h"
#include "game/Initializer.h"
#include "game/ModelGame.h"
#include "presentation/popup/ModelPopup.h"

namespace app {
namespace {

using KelCommon::Core::ObservableService;

// Services are reached by interface, so the cast asks whether the implementation is also a scene
// component. A dynamic_cast of null gives null, so a service with no instance ends up as "no
// object" too.
template <typename Interface>
const engine::SceneObject* ObjectOf() {
    const auto* component = dynamic_cast<const engine::Component*>(ObservableService<Interface>::Instance());
    return component ? &component->GetObject() : nullptr;
}

nlohmann::ordered_json OpenDialog() {
    auto* popup = dynamic_cast<Core::UI::ModelPopup*>(ObservableService<Core::UI::IPopup>::Instance());
    // Becomes JSON null, which is how the reply says that no dialog is open.
    if (!popup || !popup->Visible.Value()) return nullptr;
    nlohmann::ordered_json dialog;
    dialog["path"] = popup->GetObject().Path();
    // Made an object explicitly: a default-constructed JSON value is null, and a dialog with no
    // usable button should show {} instead.
    nlohmann::ordered_json buttons = nlohmann::ordered_json::object();
    // The popup has a two-button and a one-button layout. The paths double as the keys in the
    // reply, so scripts depend on their spelling.
    for (const char* name : {"View/Window/Panel/Pair/Accept", "View/Window/Panel/Pair/Decline",
                             "View/Window/Panel/Single/Accept"}) {
        const engine::SceneObject* button = popup->GetObject().FindChild(name);
        // Only buttons that can be seen are listed: with the Pair branch inactive, just the Single
        // one remains. A button with no screen centre is left out as well.
        if (!button || !button->IsActiveInHierarchy()) continue;
        if (auto centre = engine::ScreenCenterOf(*button)) buttons[name] = {centre->x, centre->y};
    }
    dialog["buttons"] = buttons;
    return dialog;
}

}  // namespace

void FillGameStatus(nlohmann::ordered_json& status) {
    const auto* game = Core::Game::Initializer::Game();
    const auto* balance = ObservableService<KelCommon::Utils::Balance::IBalance>::Instance();
    const auto* rating = ObservableService<Core::Rating::IRating>::Instance();
    // Numbers fall back to 0 when their service is missing, unlike the "state" command, which
    // gives a null level.
    status["level"] = game ? game->CurLevel().Value() : 0;
    status["coins"] = balance ? balance->Observable().Value() : 0;
    status["rating"] = rating ? rating->Rating().Value() : 0;
    status["drives"] = game ? game->TotalRideCount().Value() : 0;
    const engine::SceneObject* car = ObjectOf<City::Car::IPlayerCity>();
    const engine::SceneObject* walker = ObjectOf<Garage::IPlayerGarage>();
    // The car is asked for first, so "town" wins if both objects exist, and the player's path
    // below follows the same order.
    status["scene"] = car ? "town" : walker ? "garage" : "none";
    const engine::SceneObject* player = car ? car : walker;
    status["player"] = player ? nlohmann::ordered_json(player->Path()) : nlohmann::ordered_json(nullptr);
    status["dialog"] = OpenDialog();
    // The size the buttons' points are given in (pixels from the bottom-left).
    const glm::ivec2 screen = engine::UiScreenSize();
    status["screen"] = {screen.x, screen.y};
}

void RegisterStatusCommand(engine::Driver& driver) {
    driver.Register("status",
                    [](const nlohmann::json&, nlohmann::ordered_json& reply) { FillGameStatus(reply); });
}

}  // namespace app
