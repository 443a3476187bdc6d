#pragma once

#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "app/Autopilot.h"
#include "app/autopilot/CityDriver.h"
#include "app/autopilot/ControlTapper.h"
#include "app/autopilot/GarageErrands.h"
#include "app/autopilot/RoadGraph.h"
#include "engine/base/Trackable.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace app {

// Plays the game through the player's own inputs: the stick (the keyboard axes) and taps on
// the screen's buttons. In the garage it runs errands (collect, hire, upgrade, buy) and then
// picks a car; in the city it drives to wherever the compass points, by street; dialogs it
// answers the way an eager player would.
class GameAutopilot final : public Autopilot {
public:
    void BeforeFrame(engine::World& world, engine::Input& input) override;

private:
    enum class Scene { None, Garage, Town };

    // One line when the bot finds itself in another scene.
    void Narrate(Scene scene);
    bool AnswerDialogs(engine::World& world, engine::Input& input, double now);
    void Drive(engine::World& world, engine::Input& input, double now);
    void Walk(engine::World& world, engine::Input& input, double now);
    const RoadGraph& Roads(engine::World& world);

    ControlTapper _tapper;
    CityDriver _driver;
    GarageErrands _errands;
    std::unique_ptr<RoadGraph> _roads;
    engine::WeakRef<engine::Transform> _garageZone;  // the depot's zone of the car's town
    Scene _scene = Scene::None;
    double _dialogSince = -1.0;
    int _dialogTaps = 0;                        // taps on the dialog open now
    engine::WeakRef<engine::Transform> _carOf;  // the car the ride count is for
    int _ridesThisDrive = 0;
    bool _passenger = false;
    glm::vec3 _lastWalkPosition{0};
    double _walkStuckSince = 0.0;
};

// Holds the stick where the bot wants it; zero lets go.
void HoldStick(engine::Input& input, glm::vec2 stick);

}  // namespace app
