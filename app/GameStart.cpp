/*
 * Starts the game in a fixed order and shuts its global models down again. The boot scene must
 * exist first, because the advert setting is applied to a component looked up in the world.
 */
#include "app/GameStart.h"

#include "city/ads/ServiceAdSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/Initializer.h"
#include "game/ModelGame.h"

namespace app {

bool StartGame(engine::World& world, const GameStartOptions& options) {
    engine::SceneObject* boot = world.Instantiate("boot");
    if (!boot) {
        engine::Log::Error("cabyard: cannot load the boot scene");
        return false;
    }
    boot->KeepAcrossScenes();
    if (options.noAds) {
        if (auto* ads = world.FindComponentAnywhere<AdSystem::ServiceAdSystem>()) ads->noAds = true;
    }
    // Initializer::Game() is dereferenced unchecked on the next line, so the modules have to be
    // installed before it.
    Core::Game::Initializer::InstallModules();
    if (options.fsmLog) Core::Game::Initializer::Game()->Fsm().EnableLogging(true);
    return true;
}

void StopGame() {
    // With nothing installed this does nothing, as when StartGame stopped at the boot scene.
    if (Core::Game::Initializer::Installed()) Core::Game::Initializer::UninstallModules();
}

}  // namespace app
