#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/LayerData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "garage/cars/ModelGarageCar.h"
#include "garage/cars/ModelGarageTarget.h"
#include "garage/cars/RegisterCars.h"
#include "garage/trigger/RegisterTriggers.h"
#include "presentation/PresentationComponents.h"
#include "support/ShippedCars.h"
#include "tests/garage/CarFixture.h"
#include "tests/garage/ShippedPrefabSupport.h"

namespace garage_tests {
namespace {

using Garage::Cars::ModelGarageCar;
using Garage::Cars::ModelGarageTarget;

// The stands as a level places them: the shipped templates with every component of the engine,
// the presentation and the garage registered, on a floor, with the model added by the level and
// naming its car. The test sedan's display is the shipped city_sedan_garage.
class CarPrefabTest : public CarTest {
protected:
    void SetUp() override {
        CarTest::SetUp();
        engine::RegisterUiComponents(world.Factory());
        engine::RegisterPhysicsComponents(world.Factory());
        KelCommon::RegisterPresentationComponents(world.Factory());
        Garage::RegisterTriggerComponents(world.Factory());
        Garage::RegisterCarComponents(world.Factory());
        ASSERT_TRUE(engine::LoadLayerTable(world.Resources(), "layers", world.Layers()));
        input = &world.AddSystem(std::make_unique<engine::Input>(false));
        sedan->garageTemplate = engine::PrefabRef("city_sedan_garage", world.Resources());
        world.Resources().AddPrefabSource("test_floor", R"({"name": "Floor", "layer": "Default",
            "transform": {"position": [0, -0.25, 0], "scale": [60, 0.5, 60]},
            "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#5F6670"},
                           {"type": "BoxCollider", "size": [1, 1, 1]}]})");
        world.Resources().AddPrefabSource("test_bay", R"({"template": "car_stand", "name": "Bay",
            "components": [{"type": "ModelGarageCar", "data": "test_sedan"}]})");
        world.Resources().AddPrefabSource("test_exit", R"({"template": "exit_target", "name": "Exit",
            "components": [{"type": "ModelGarageTarget", "data": "test_sedan", "template": "executive_limo_garage"}]})");
        ASSERT_NE(world.Instantiate("test_floor"), nullptr);
    }

    // The player at the exit, its panel faded in, the ride quota met and `coins` to spend: a tap
    // on its button.
    void TapTheExitWithTheQuotaMet(engine::SceneObject& exit, int32_t coins) {
        exit.FindComponent<ModelGarageTarget>()->TriggerZone.SetValue(PlayerCollider());
        for (int i = 0; i < 30; ++i) Frame();
        SetCoins(coins);
        rides.complete = true;
        Tap(exit, "Panel/Window/Card/Race");
    }

    engine::SceneObject& Load(const std::string& name) {
        engine::SceneObject* root = world.Instantiate(name);
        if (!root) {
            ADD_FAILURE() << name << " did not load";
            std::abort();
        }
        return *root;
    }

    WalkTo& Walker(glm::vec3 start) { return SpawnWalker(world, start); }

    void Walk(WalkTo& walker, glm::vec3 goal, double seconds = 3.0) {
        walker.goal = goal;
        for (double t = 0; t < seconds; t += 1.0 / 60.0) Frame();
    }

    // Presses and lifts the pointer over the centre of the control at `path` under `root`.
    void Tap(engine::SceneObject& root, const std::string& path) {
        engine::SceneObject* control = root.FindChild(path);
        auto* rect = control ? control->FindComponent<engine::RectTransform>() : nullptr;
        ASSERT_NE(rect, nullptr) << path;
        const glm::vec2 at = rect->CanvasRect().Center();
        input->InjectPointer({engine::PointerEvent::kMousePointer, engine::PointerPhase::Down, at});
        Frame();
        input->InjectPointer({engine::PointerEvent::kMousePointer, engine::PointerPhase::Up, at});
        Frame();
    }

    void ExpectNoErrorOrWarning(const std::string& what) {
        for (const auto& line : log.Lines()) {
            EXPECT_NE(line.level, engine::LogLevel::Error) << what << ": " << line.text;
            EXPECT_NE(line.level, engine::LogLevel::Warning) << what << ": " << line.text;
        }
    }

    // Renders the frame at the phone size the interface tests assume and keeps it under
    // <build>/screenshots for people to look at.
    engine::Image Screenshot(const std::string& name) {
        const char* binary = std::getenv("CABYARD_BINARY_DIR");
        const std::filesystem::path folder = std::filesystem::path(binary ? binary : ".") / "screenshots";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / (name + ".png")).string();
        std::string error;
        engine::Image image;
        EXPECT_TRUE(engine::RenderWorldToPng(world, {720, 1560}, path, error)) << error;
        EXPECT_TRUE(engine::ReadImage(path, image, error)) << error;
        return image;
    }

    // The colour at a canvas point: units from the bottom-left, one per pixel at 720 wide.
    static glm::ivec3 PixelAt(const engine::Image& image, glm::vec2 at) {
        const int x = static_cast<int>(at.x), yUp = static_cast<int>(at.y);
        if (x < 0 || yUp < 0 || image.width <= x || image.height <= yUp) return {0, 0, 0};
        const size_t offset = (static_cast<size_t>(image.height - 1 - yUp) * image.width + x) * 4;
        return {image.rgba[offset], image.rgba[offset + 1], image.rgba[offset + 2]};
    }

    glm::vec2 CentreOf(engine::SceneObject& root, const std::string& path) {
        engine::SceneObject* control = root.FindChild(path);
        auto* rect = control ? control->FindComponent<engine::RectTransform>() : nullptr;
        if (!rect) ADD_FAILURE() << "no rectangle at " << path;
        return rect ? rect->CanvasRect().Center() : glm::vec2(-1.0f);
    }

    engine::Input* input = nullptr;
};

TEST_F(CarPrefabTest, EveryCarsDisplayLoadsWithItsBody) {
    const std::vector<std::string> shipped = testing_support::ShippedCarNames();
    ASSERT_FALSE(shipped.empty());
    for (const std::string& car : shipped) {
        log.Clear();
        const std::string name = car + "_garage";
        engine::SceneObject& display = Load(name);
        Frame();
        ExpectNoErrorOrWarning(name);
        EXPECT_NE(display.FindChild("Body/WheelFL"), nullptr) << name << " shows the car's own body";
        EXPECT_GT(display.GetTransform().LocalPosition().y, 0.0f) << name << " stands on the platform";
        display.Destroy();
        Frame();
    }
}

TEST_F(CarPrefabTest, TheStandComesAliveAndItsPanelShowsTheModel) {
    engine::SceneObject& bay = Load("test_bay");
    Frame();
    Frame();
    ExpectNoErrorOrWarning("car_stand");
    auto* stand = bay.FindComponent<ModelGarageCar>();
    ASSERT_NE(stand, nullptr);
    ASSERT_NE(stand->Display(), nullptr);
    EXPECT_NE(stand->Display()->FindChild("Body/WheelFL"), nullptr);
    EXPECT_FALSE(stand->Display()->IsActiveSelf());
    EXPECT_TRUE(bay.FindChild("Cover")->IsActiveSelf());

    const std::string card = "Panel/Window/Card/";
    EXPECT_EQ(LabelText(bay, card + "Title"), "Test Sedan");
    EXPECT_EQ(LabelText(bay, card + "Badge/Subtitle"), "Locked");
    EXPECT_EQ(LabelText(bay, card + "Race/Caption"), "BUY 300<sprite name=cash>");
    EXPECT_EQ(LabelText(bay, card + "Tank/Value"), "3");
    EXPECT_EQ(LabelText(bay, card + "Durability/Value"), "1.5");
    EXPECT_FALSE(bay.FindChild(card + "Tank/Upgrade")->IsActiveSelf());
    EXPECT_FALSE(bay.FindChild(card + "Durability/Free")->IsActiveSelf());
}

// Through the real physics and pointer: the player walks onto the pad, which opens the panel;
// the main button buys the car and then chooses it; the upgrade button pays for the next tank;
// walking off closes the panel.
TEST_F(CarPrefabTest, WalkingUpBuyingUpgradingAndChoosingThroughThePanel) {
    engine::SceneObject& bay = Load("test_bay");
    auto& stand = *bay.FindComponent<ModelGarageCar>();
    WalkTo& walker = Walker({0.0f, 0.05f, 10.0f});
    Frame();
    SetCoins(320);

    Walk(walker, {0.0f, 0.0f, 4.7f});
    ASSERT_TRUE(stand.CanvasVisible.Value());
    for (int i = 0; i < 30; ++i) Frame();  // the fade
    EXPECT_TRUE(bay.FindChild("Panel")->FindComponent<engine::Canvas>()->IsEnabled());

    const std::string card = "Panel/Window/Card/";
    Tap(bay, card + "Race");
    EXPECT_EQ(Coins(), 20);
    EXPECT_TRUE(sedan->State.Value().unlocked);
    EXPECT_EQ(LabelText(bay, card + "Race/Caption"), "DRIVE");
    EXPECT_TRUE(stand.Display()->IsActiveSelf());
    EXPECT_FALSE(bay.FindChild("Cover")->IsActiveSelf());
    EXPECT_TRUE(selectedWhenChosen.empty());

    EXPECT_EQ(LabelText(bay, card + "Tank/Upgrade/Price"), "<sprite name=cash> 20");
    Tap(bay, card + "Tank/Upgrade");
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(LabelText(bay, card + "Tank/Value"), "4<sprite name=arrow>5");

    Tap(bay, card + "Durability/Free");
    ASSERT_EQ(ads.rewarded.size(), 1u);
    ads.Reward();
    EXPECT_EQ(LabelText(bay, card + "Durability/Value"), "2.5");

    Tap(bay, card + "Race");
    ASSERT_EQ(selectedWhenChosen.size(), 1u);
    EXPECT_EQ(selectedWhenChosen[0], 1);

    Walk(walker, {0.0f, 0.0f, 10.0f});
    EXPECT_FALSE(stand.CanvasVisible.Value());
}

TEST_F(CarPrefabTest, TheExitTargetComesAliveWithTheRideCountAndThePrice) {
    engine::SceneObject& exit = Load("test_exit");
    Frame();
    Frame();
    ExpectNoErrorOrWarning("exit_target");
    auto* target = exit.FindComponent<ModelGarageTarget>();
    ASSERT_NE(target, nullptr);
    ASSERT_NE(target->Display(), nullptr);
    EXPECT_NE(target->Display()->FindChild("Body/WheelFL"), nullptr);

    const std::string card = "Panel/Window/Card/";
    EXPECT_EQ(LabelText(exit, card + "Rides/Counter/Count"), "2<color=#FFE10D>/5");
    EXPECT_EQ(LabelText(exit, card + "Race/Caption"), "BUY 300<sprite name=cash>");
    rides.label.SetValue("5<color=#FFE10D>/5");
    EXPECT_EQ(LabelText(exit, card + "Rides/Counter/Count"), "5<color=#FFE10D>/5");

    TapTheExitWithTheQuotaMet(exit, 300);
    EXPECT_EQ(Coins(), 0);
    ASSERT_EQ(carGame->commands.size(), 1u);
    EXPECT_EQ(carGame->commands[0], "dialog_win");
}

// A goal car the player already owns (bought at a stand of an older save) is not sold again: the
// exit says so and, with the quota met, finishes the level without touching the coins.
TEST_F(CarPrefabTest, AnExitWhoseCarIsOwnedDrivesOffWithoutACharge) {
    Core::Garage::VehicleState owned = sedan->State.Value();
    owned.unlocked = true;
    sedan->State.SetValue(owned);
    engine::SceneObject& exit = Load("test_exit");
    Frame();
    Frame();
    const std::string card = "Panel/Window/Card/";
    EXPECT_EQ(LabelText(exit, card + "Race/Caption"), "DRIVE OFF");

    TapTheExitWithTheQuotaMet(exit, 500);
    EXPECT_EQ(Coins(), 500);
    ASSERT_EQ(carGame->commands.size(), 1u);
    EXPECT_EQ(carGame->commands[0], "dialog_win");
}

// A row of stands as the garage camera sees them (a bought car, one for sale under its cover, and
// the exit target), then the open panel of the car for sale over the scene.
TEST_F(CarPrefabTest, TheStandsAndThePanelDrawAsThePlayerSeesThem) {
    world.Resources().AddPrefabSource("test_view", R"({"name": "View", "children": [
        {"name": "Sun", "transform": {"rotation": [50, -35, 0]},
         "components": [{"type": "DirectionalLight", "color": "#FFF3DE", "intensity": 1.1}]},
        {"name": "Camera", "transform": {"position": [0, 13, 19], "rotation": [34, 180, 0]},
         "components": [{"type": "Camera", "fieldOfView": 55, "clearColor": "#BCD3EA", "farPlane": 200}]}]})");
    world.Resources().AddPrefabSource("test_bought", R"({"template": "car_stand", "name": "Bought",
        "transform": {"position": [-5, 0, 0]},
        "components": [{"type": "ModelGarageCar", "data": "test_starter"}]})");
    starter->garageTemplate = engine::PrefabRef("starter_cab_garage", world.Resources());
    ASSERT_NE(world.Instantiate("test_view"), nullptr);
    Load("test_bought");
    engine::SceneObject& bay = Load("test_bay");
    engine::SceneObject& exit = Load("test_exit");
    exit.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    Frame();
    Frame();
    Screenshot("garage_car_stands");

    auto& stand = *bay.FindComponent<ModelGarageCar>();
    stand.TriggerZone.SetValue(PlayerCollider());
    for (int i = 0; i < 30; ++i) Frame();  // the fade
    const engine::Image panel = Screenshot("garage_car_stand_panel");
    const glm::ivec3 race = PixelAt(panel, CentreOf(bay, "Panel/Window/Card/Race") + glm::vec2(250.0f, 0.0f));
    EXPECT_NEAR(race.x, 0x2F, 24);
    EXPECT_NEAR(race.y, 0xB3, 24);
    EXPECT_NEAR(race.z, 0x6B, 24);
    const glm::ivec3 card =
        PixelAt(panel, CentreOf(bay, "Panel/Window/Card/Divider") + glm::vec2(-325.0f, 0.0f));
    EXPECT_GT(card.x + card.y + card.z, 3 * 230) << "the white card beside the rows";

    // Bought: the upgrade buttons come, yellow with their price beside a green advert button.
    SetCoins(300);
    stand.Signal(std::string("race"));
    Frame();
    const engine::Image bought = Screenshot("garage_car_stand_bought");
    const glm::ivec3 upgrade =
        PixelAt(bought, CentreOf(bay, "Panel/Window/Card/Tank/Upgrade") + glm::vec2(90.0f, 0.0f));
    EXPECT_NEAR(upgrade.x, 0xFF, 24);
    EXPECT_NEAR(upgrade.y, 0xC6, 24);
    EXPECT_NEAR(upgrade.z, 0x29, 24);

    // The exit target's panel: the ride count on its dark pill and the goal car's price.
    stand.TriggerZone.SetValue(engine::WeakRef<engine::Collider>());
    exit.FindComponent<ModelGarageTarget>()->TriggerZone.SetValue(PlayerCollider());
    for (int i = 0; i < 30; ++i) Frame();
    const engine::Image goal = Screenshot("garage_exit_target_panel");
    const glm::ivec3 pill =
        PixelAt(goal, CentreOf(exit, "Panel/Window/Card/Rides/Counter") + glm::vec2(-110.0f, 0.0f));
    EXPECT_NEAR(pill.x, 0x1D, 24);
    EXPECT_NEAR(pill.y, 0x2B, 24);
    EXPECT_NEAR(pill.z, 0x3F, 24);
}

}  // namespace
}  // namespace garage_tests
