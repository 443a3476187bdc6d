/*
 * Registers the walking player with the component factory; camera and walking speed are prefab
 * fields, while its controller and animator are looked up at run time.
 */
#include "garage/player/RegisterGaragePlayer.h"

#include "engine/prefab/ComponentFactory.h"
#include "garage/player/ModelPlayerGarage.h"

namespace Garage {

void RegisterGaragePlayerComponents(engine::ComponentFactory& factory) {
    factory.Register<Player::ModelPlayerGarage>("ModelPlayerGarage")
        .Field("cam", &Player::ModelPlayerGarage::cam)
        .Field("walkSpeed", &Player::ModelPlayerGarage::walkSpeed);
}

}  // namespace Garage
