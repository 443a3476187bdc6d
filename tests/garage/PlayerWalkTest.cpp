/*
 * Drives the garage player template through a physics world and checks how joystick signals turn
 * into speed, motion, facing and animation. The fixture spawns a floor and the player; tests push
 * the stick by signalling the model directly, step frames, then read back position, body facing
 * and logs. The player's state machine does not exist until the first frame, so a test that
 * expects a walk runs one frame before it pushes. The assembly test at the end uses a world of its
 * own, with a player that lacks its parts.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "core/registry/ISignalHandler.h"
#include "core/registry/ObservableService.h"
#include "core/signals/SignalVisit.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/resources/LayerData.h"
#include "engine/scene/Transform.h"
#include "garage/player/ModelPlayerGarage.h"
#include "garage/player/RegisterGaragePlayer.h"
#include "garage/player/SPlayerGarageWalk.h"
#include "presentation/PresentationWorld.h"

namespace {

using Garage::Player::ModelPlayerGarage;
using KelCommon::Controls::JoystickEvent;
using KelCommon::Controls::JoystickState;
using presentation_testing::PresentationWorld;
using testing_support::LogCapture;

// A station model that counts the visits the walker pays it.
class VisitedStation final : public engine::Component,
                             public virtual KelCommon::Core::IModel,
                             public virtual KelCommon::Core::ISignalHandler<City::Car::SignalVisit> {
public:
    int visits = 0;
    void Signal(const City::Car::SignalVisit&) override { ++visits; }
};

// A model that handles no signal at all.
class QuietStation final : public engine::Component, public virtual KelCommon::Core::IModel {};

// The shipped walking player standing on a Bullet floor, in a world with the game's layers.
struct GaragePlayer : ::testing::Test {
    PresentationWorld w;
    ModelPlayerGarage* player = nullptr;

    // Component types are registered before Spawn because the JSON names them as strings. No frame
    // runs here, so a test can still see the player before its state machine starts.
    GaragePlayer() {
        EXPECT_TRUE(engine::LoadLayerTable(w.world.Resources(), "layers", w.world.Layers()));
        Garage::RegisterGaragePlayerComponents(w.world.Factory());
        w.world.Factory().Register<VisitedStation>("VisitedStation");
        w.world.Factory().Register<QuietStation>("QuietStation");
        // The floor box is 1 high and centred at -0.5, which puts its top at y = 0, the height a
        // standing player is expected to keep.
        w.Spawn(R"({"name": "Hall", "children": [
            {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
             "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]},
            {"template": "garage_player", "name": "Player"}]})",
                "hall");
        player = &w.Get<ModelPlayerGarage>("Hall/Player");
    }

    glm::vec3 Position() const { return player->GetTransform().Position(); }
    // Facing is read from the animated child, while Position reads the root: the two transforms
    // turn independently.
    glm::vec3 BodyForward() const { return player->BodyAnimator->GetTransform().Forward(); }
    // Bypasses the input system. The model handles the signal within the call, so Speed can be
    // checked without running a frame.
    void Stick(glm::vec2 value, JoystickEvent action = JoystickEvent::Move) {
        player->Signal(JoystickState{value, action});
    }
    // Flat distance walked over `seconds` of 60 Hz frames.
    float Walked(double seconds) {
        const glm::vec3 start = Position();
        w.RunFor(seconds);
        const glm::vec3 end = Position();
        // Straight-line distance between the two end points. Height is left out so that settling
        // onto the floor does not count as walking.
        return glm::length(glm::vec2(end.x - start.x, end.z - start.z));
    }
};

TEST_F(GaragePlayer, ComesAliveRegisteredWithItsPartsAndCamera) {
    ASSERT_EQ(KelCommon::Core::ObservableService<Garage::IPlayerGarage>::Instance(), player);
    ASSERT_NE(player->Cc.Get(), nullptr);
    ASSERT_NE(player->BodyAnimator.Get(), nullptr);
    EXPECT_EQ(player->BodyAnimator->GetObject().Name(), "Model");
    EXPECT_TRUE(player->GetObject().CompareTag("Player"));
    EXPECT_EQ(player->GetObject().Layer(), w.world.Layers().NameToLayer("Player"));
    EXPECT_EQ(player->Camera().target.Get(), &player->GetTransform());
    EXPECT_GT(player->Camera().distance, 0.0f);
    EXPECT_EQ(player->FSM, nullptr) << "the machine starts on the first frame";
    w.Frame();
    ASSERT_NE(player->FSM, nullptr);
    EXPECT_TRUE(player->FSM->CompareState<Garage::Player::SPlayerGarageWalk>());
    EXPECT_EQ(player->Speed.Value(), 0.0f);

    // `player` is a raw pointer into this object, so nothing may go through it after the next
    // frame.
    player->GetObject().Destroy();
    w.Frame();
    EXPECT_EQ(KelCommon::Core::ObservableService<Garage::IPlayerGarage>::Instance(), nullptr);
}

// With no state machine yet, nothing takes the push, and it is not kept for later: the speed is
// still 0 once the machine has started.
TEST_F(GaragePlayer, TheStickBeforeTheFirstFrameIsDropped) {
    Stick({0, 1});
    w.Frame();
    EXPECT_EQ(player->Speed.Value(), 0.0f);
    EXPECT_LT(Walked(0.5), 1e-3f);
}

// One case: the length of the stick vector, the Speed expected right after the push, and whether
// ground is covered.
struct Deflection {
    float length;
    float speed;
    bool walks;
};

class GaragePlayerDeflection : public GaragePlayer, public ::testing::WithParamInterface<Deflection> {};

TEST_P(GaragePlayerDeflection, AnyPushBeyondTheDeadZoneWalksAtFullSpeed) {
    w.Frame();
    const float walkSpeed = player->walkSpeed;
    // The unit diagonal is scaled to the wanted length, so 0.5 becomes about (0.354, 0.354).
    Stick(glm::normalize(glm::vec2(1, 1)) * GetParam().length);
    EXPECT_EQ(player->Speed.Value(), GetParam().speed);
    const float walked = Walked(1.0);
    // Over one second the distance equals the speed, so it compares directly with walkSpeed.
    if (GetParam().walks)
        EXPECT_NEAR(walked, walkSpeed, 0.05f * walkSpeed);
    else
        EXPECT_LT(walked, 1e-3f);
}

// 0.005 is ignored and 0.02 walks, so the edge of the dead zone lies between them. The three
// longer pushes share one expected speed.
INSTANTIATE_TEST_SUITE_P(Stick, GaragePlayerDeflection,
                         ::testing::Values(Deflection{0.0f, 0.0f, false}, Deflection{0.005f, 0.0f, false},
                                           Deflection{0.02f, 1.0f, true}, Deflection{0.5f, 1.0f, true},
                                           Deflection{1.0f, 1.0f, true}));

TEST_F(GaragePlayer, StickUpWalksAlongWorldZAndTurnsTheBodyThatWay) {
    w.Frame();
    // Facing +x first makes the later +z check prove a turn.
    Stick({1, 0});
    w.RunFor(0.25);
    EXPECT_NEAR(BodyForward().x, 1.0f, 1e-3f) << "faced +x first";
    const glm::vec3 start = Position();
    Stick({0, 1});
    w.RunFor(0.5);
    const glm::vec3 end = Position();
    // Half a second covers half of walkSpeed; the tolerance is therefore a tenth of the expected
    // distance.
    EXPECT_NEAR(end.z - start.z, 0.5f * player->walkSpeed, 0.05f * player->walkSpeed);
    EXPECT_NEAR(end.x, start.x, 1e-3f);
    EXPECT_NEAR(end.y, 0.0f, 0.05f) << "stays standing on the floor";
    EXPECT_NEAR(BodyForward().z, 1.0f, 1e-3f);
    EXPECT_NEAR(player->GetTransform().Forward().z, 1.0f, 1e-3f) << "only the body turns";
}

TEST_F(GaragePlayer, ReleaseStopsThoughTheLastVectorIsLong) {
    w.Frame();
    Stick({0, 1});
    EXPECT_GT(Walked(0.25), 1.0f);
    // The vector is still a full push, so only the action can stop the player.
    Stick({0, 1}, JoystickEvent::Release);
    EXPECT_LT(Walked(0.5), 1e-3f);
    Stick({-1, 0}, JoystickEvent::Press);
    EXPECT_GT(Walked(0.25), 1.0f) << "pressing again walks";
}

TEST_F(GaragePlayer, TheWalkAnimationFollowsSpeed) {
    w.Frame();
    engine::Animator& body = *player->BodyAnimator;
    EXPECT_EQ(body.CurrentState(), "Walk");
    // The second argument differs from the expected 0, so it cannot be mistaken for the result.
    EXPECT_EQ(body.GetFloat("Speed", -1.0f), 0.0f) << "standing still: no stride";
    // A partial push of 0.3 still has to give the full stride of 1.
    Stick({0.3f, 0});
    w.RunFor(0.3);
    EXPECT_FLOAT_EQ(body.GetFloat("Speed"), 1.0f);
    Stick({0, 0}, JoystickEvent::Release);
    w.RunFor(0.3);
    EXPECT_FLOAT_EQ(body.GetFloat("Speed"), 0.0f);
}

TEST_F(GaragePlayer, AStickThatIsNotANumberIsNoPush) {
    w.Frame();
    // The y part alone would be a full push; the NaN in x makes the length NaN as well.
    Stick({std::nanf(""), 1});
    EXPECT_EQ(player->Speed.Value(), 0.0f);
    EXPECT_LT(Walked(0.25), 1e-3f);
    // Walked ignores height, so all three coordinates are checked here.
    const glm::vec3 p = Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_TRUE(std::isfinite(BodyForward().x));
}

TEST_F(GaragePlayer, WalkingIntoAVolumeVisitsTheModelOnIt) {
    LogCapture log;
    w.Spawn(R"({"name": "Stations", "children": [
        {"name": "Desk", "transform": {"position": [0, 1, 4]}, "components": [
            {"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}, {"type": "VisitedStation"}]},
        {"name": "Sign", "transform": {"position": [0, 1, 8]}, "components": [
            {"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}, {"type": "QuietStation"}]}]})",
            "stations");
    w.Frame();
    Stick({0, 1});
    // The volumes span z 3 to 5 and 7 to 9, so passing both within two seconds takes more than 4.5
    // units per second.
    w.RunFor(2.0);
    EXPECT_GT(Position().z, 9.0f) << "walked through both";
    // Entering counts once, however many frames are spent inside.
    EXPECT_EQ(w.Get<VisitedStation>("Stations/Desk").visits, 1);
    EXPECT_TRUE(log.Contains("can not process signal of type SignalVisit"));
}

TEST(GaragePlayerAssembly, AMissingControllerOrBodyIsNamedAndNothingBreaks) {
    // Capturing starts before Spawn because the messages are expected before any frame has run.
    LogCapture log;
    PresentationWorld w;
    Garage::RegisterGaragePlayerComponents(w.world.Factory());
    w.Spawn(R"({"name": "Lonely", "components": [{"type": "ModelPlayerGarage"}]})", "lonely");
    EXPECT_TRUE(
        log.Contains("ModelPlayerGarage on \"Lonely\": expected a CharacterController on the same object"));
    EXPECT_TRUE(log.Contains("ModelPlayerGarage on \"Lonely\": expected an Animator on a child object"));
    auto& player = w.Get<ModelPlayerGarage>("Lonely");
    w.Frame();
    player.Signal(JoystickState{{0, 1}, JoystickEvent::Move});
    w.Frames(5);
    // The signal still sets the speed without a controller, but nothing moves the object, so its
    // position stays exactly zero.
    EXPECT_EQ(player.Speed.Value(), 1.0f);
    EXPECT_EQ(player.GetTransform().Position(), glm::vec3(0.0f));
}

}  // namespace
