#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/interfaces/IIdleGame.h"
#include "economy/garage/ModelParking.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/LayerData.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Rotations.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiComponents.h"
#include "garage/areas/ModelCashierArea.h"
#include "garage/areas/ModelDriverArea.h"
#include "garage/areas/ModelParkingArea.h"
#include "garage/areas/RegisterAreas.h"
#include "garage/trigger/RegisterTriggers.h"
#include "presentation/PresentationComponents.h"
#include "tests/garage/AreaFixture.h"
#include "tests/garage/ShippedPrefabSupport.h"

namespace garage_tests {
namespace {

const char* const kStations[] = {"station_driver", "station_dispatcher", "station_mechanic",
                                 "station_parking", "station_cashier"};

// The stations as the game loads them: from the data folder, with every component type of the
// engine, the presentation and the garage registered, on a floor, in the scene's economy.
class StationPrefabTest : public AreaTest {
protected:
    // Renders the frame at the phone size the interface tests assume and keeps it under <build>/screenshots
    // for people to look at.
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

    // One pixel by canvas position: units from the bottom-left, one per pixel at 720 wide.
    static glm::ivec3 PixelAt(const engine::Image& image, int x, int yUp) {
        if (image.width <= x || image.height <= yUp) return {0, 0, 0};
        const size_t offset = (static_cast<size_t>(image.height - 1 - yUp) * image.width + x) * 4;
        return {image.rgba[offset], image.rgba[offset + 1], image.rgba[offset + 2]};
    }

    void SetUp() override {
        AreaTest::SetUp();
        engine::RegisterRenderComponents(world.Factory());
        engine::RegisterUiComponents(world.Factory());
        engine::RegisterPhysicsComponents(world.Factory());
        KelCommon::RegisterPresentationComponents(world.Factory());
        Garage::RegisterTriggerComponents(world.Factory());
        Garage::RegisterAreaComponents(world.Factory());
        ASSERT_TRUE(engine::LoadLayerTable(world.Resources(), "layers", world.Layers()));
        input = &world.AddSystem(std::make_unique<engine::Input>(false));
        world.Resources().AddPrefabSource("test_floor", R"({"name": "Floor", "layer": "Environment",
            "transform": {"position": [0, -0.25, 0], "scale": [60, 0.5, 60]},
            "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#5F6670"},
                           {"type": "BoxCollider", "size": [1, 1, 1]}]})");
        ASSERT_NE(world.Instantiate("test_floor"), nullptr);
    }

    // A station at `position`, turned by `yaw` degrees (its front faces +z unturned).
    engine::SceneObject& Load(const std::string& name, glm::vec3 position = glm::vec3(0.0f),
                              float yaw = 0.0f) {
        engine::SceneObject* root = world.Instantiate(name);
        if (!root) {
            ADD_FAILURE() << name << " did not load";
            std::abort();
        }
        root->GetTransform().SetPosition(position);
        root->GetTransform().SetRotation(engine::EulerDegrees({0.0f, yaw, 0.0f}));
        return *root;
    }

    WalkTo& Walker(glm::vec3 start) { return SpawnWalker(world, start); }

    void Walk(WalkTo& walker, glm::vec3 goal, double seconds = 3.0) {
        walker.goal = goal;
        for (double t = 0; t < seconds; t += 1.0 / 60.0) Frame();
    }

    // A tap at a canvas point (one unit per pixel on the 720 × 1560 test screen), lifted a frame later.
    void Tap(glm::vec2 at) {
        input->InjectPointer({engine::PointerEvent::kMousePointer, engine::PointerPhase::Down, at});
        Frame();
        input->InjectPointer({engine::PointerEvent::kMousePointer, engine::PointerPhase::Up, at});
        Frame();
    }

    engine::Input* input = nullptr;
};

TEST_F(StationPrefabTest, EveryStationLoadsWithoutAnErrorAndComesAlive) {
    for (const char* name : kStations) {
        log.Clear();
        engine::SceneObject& station = Load(name);
        Frame();
        Frame();
        for (const auto& line : log.Lines()) {
            EXPECT_NE(line.level, engine::LogLevel::Error) << name << ": " << line.text;
            EXPECT_NE(line.level, engine::LogLevel::Warning) << name << ": " << line.text;
        }
        auto* host = station.FindComponent<KelCommon::Core::IModel>();
        EXPECT_NE(host, nullptr) << name << " has its station model at the root";
        station.Destroy();
        Frame();
    }
}

namespace {

// Places a template from the end of a frame, as the level loader's task does.
class PlaceAtFrameEnd final : public engine::Component {
public:
    explicit PlaceAtFrameEnd(std::string name) : _name(std::move(name)) {}
    engine::SceneObject* placed = nullptr;

protected:
    void OnAfterFrame() override {
        if (!placed) placed = GetWorld().Instantiate(_name);
    }

private:
    std::string _name;
};

}  // namespace

// A garage comes in at the end of a frame, behind the splash: the frame that draws it first
// already shows its desks' values, not the templates' empty texts.
TEST_F(StationPrefabTest, AStationPlacedAtTheEndOfAFrameShowsItsValuesInThatFramesDraw) {
    idle->Driver().Count().SetValue(2);
    auto& placer = world.CreateObject("Loader").AddComponent<PlaceAtFrameEnd>("station_cashier");
    Frame();
    ASSERT_NE(placer.placed, nullptr);
    auto& area = *placer.placed->FindComponent<Garage::CashierArea::ModelCashierArea>();
    ASSERT_FALSE(area.MoneyBalance.Value().empty());
    EXPECT_EQ(placer.placed->FindChild("Shown/Name Tag/Line")->FindComponent<engine::Label>()->text,
              "<sprite name=cash>" + area.MoneyBalance.Value());
    EXPECT_EQ(placer.placed->FindChild("Collect Button/Window/Button/Caption")
                  ->FindComponent<engine::Label>()
                  ->text,
              area.CollectLabel.Value());
}

TEST_F(StationPrefabTest, TheDriverDeskShowsItsPricesZonesAndWorkersFromTheModel) {
    idle->Driver().Count().SetValue(1);
    engine::SceneObject& station = Load("station_driver");
    Frame();
    Frame();
    EXPECT_EQ(LabelText(station, "Hire Zone/Floor Label/Price"), "<sprite name=cash>10");
    EXPECT_EQ(LabelText(station, "Upgrade Zone/Floor Label/Price"), "<sprite name=cash>30");
    EXPECT_EQ(LabelText(station, "Name Tag/Line"), "<sprite name=cash>120 / min");
    EXPECT_TRUE(station.FindChild("Workers/Worker 1")->IsActiveSelf());
    EXPECT_FALSE(station.FindChild("Workers/Worker 2")->IsActiveSelf());
    EXPECT_FALSE(station.FindChild("Upgrades/Monitor")->IsActiveSelf());
    EXPECT_TRUE(station.FindChild("Upgrade Zone")->IsActiveSelf());

    // At the top level the upgrade pad goes away; the monitor comes with the first upgrade.
    idle->Driver().Level().SetValue(1);
    station.FindComponent<Garage::DriverArea::ModelDriverArea>()->Signal(std::string("rewarded_dismiss"));
    Frame();
    EXPECT_FALSE(station.FindChild("Upgrade Zone")->IsActiveSelf());
    EXPECT_TRUE(station.FindChild("Upgrades/Monitor")->IsActiveSelf());
    EXPECT_EQ(LabelText(station, "Hire Zone/Floor Label/Price"), "<sprite name=cash>20");
}

// A purchase made elsewhere moves the desk's labels at once: an upgrade bought from the office
// panel, a hire paid by a rewarded advert that lands after the desk's signal (its offer window,
// "not enough coins", closes with it).
TEST_F(StationPrefabTest, TheDriverDeskFollowsPurchasesFromThePanelAndFromAnAdvert) {
    engine::SceneObject& station = Load("station_driver");
    auto& area = *station.FindComponent<Garage::DriverArea::ModelDriverArea>();
    Frame();
    Frame();
    ASSERT_EQ(LabelText(station, "Name Tag/Line"), "<sprite name=cash>0 / min");

    SetCoins(5);
    area.TriggerHire.SetValue(PlayerEnters());
    ASSERT_TRUE(area.WindowHireVisible.Value()) << "too few coins: the offer opens";
    area.Signal(std::string("rewarded_hire"));
    ads.Reward();
    Frame();
    EXPECT_EQ(idle->Driver().Count().Value(), 1);
    EXPECT_FALSE(area.WindowHireVisible.Value());
    EXPECT_EQ(LabelText(station, "Name Tag/Line"), "<sprite name=cash>120 / min");

    SetCoins(100);
    ASSERT_TRUE(idle->Driver().Upgrade()) << "as the office panel buys it";
    Frame();
    EXPECT_FALSE(station.FindChild("Upgrade Zone")->IsActiveSelf()) << "the top level has no upgrade pad";
    EXPECT_EQ(LabelText(station, "Hire Zone/Floor Label/Price"), "<sprite name=cash>20");
    EXPECT_EQ(LabelText(station, "Name Tag/Line"), "<sprite name=cash>180 / min");
}

// Through the real physics: the player walks onto the hire pad, then onto the upgrade pad with
// too few coins, which opens the offer, and off it again, which closes it.
TEST_F(StationPrefabTest, WalkingOntoTheDriverPadsHiresAndOffersTheAdvertWhenCoinsAreShort) {
    engine::SceneObject& station = Load("station_driver");
    auto& area = *station.FindComponent<Garage::DriverArea::ModelDriverArea>();
    WalkTo& walker = Walker({1.5f, 0.05f, 6.0f});
    Frame();
    SetCoins(15);

    Walk(walker, {1.5f, 0, 1.6f});
    EXPECT_EQ(idle->Driver().Count().Value(), 1);
    EXPECT_EQ(Coins(), 5);
    ASSERT_EQ(animation.flights.size(), 1u);
    EXPECT_EQ(animation.flights[0].to, &station.FindChild("Desk/Target")->GetTransform());
    Frame();
    EXPECT_TRUE(station.FindChild("Workers/Worker 1")->IsActiveSelf()) << "the new driver shows up";

    Walk(walker, {-1.5f, 0, 1.6f});
    EXPECT_EQ(idle->Driver().Level().Value(), 0);
    EXPECT_TRUE(area.WindowUpgradeVisible.Value());
    Walk(walker, {-1.5f, 0, 6.0f});
    EXPECT_FALSE(area.WindowUpgradeVisible.Value());

    // Someone else stepping on the pad buys nothing.
    SetCoins(100);
    auto& pedestrian = world.CreateObject("Pedestrian");
    pedestrian.GetTransform().SetPosition({-8, 0.05f, 6});
    pedestrian.AddComponent<engine::CharacterController>();
    auto& walk = pedestrian.AddComponent<WalkTo>();
    Walk(walk, {-1.5f, 0, 1.6f});
    EXPECT_EQ(idle->Driver().Level().Value(), 0);
    EXPECT_EQ(Coins(), 100);
}

TEST_F(StationPrefabTest, WalkingOntoTheCashierPadsCollectsAndUpgrades) {
    engine::SceneObject& cashier = Load("station_cashier");
    WalkTo& walker = Walker({1.5f, 0.05f, 6.0f});
    SetCoins(20);
    ASSERT_TRUE(idle->Driver().Hire());
    ASSERT_TRUE(idle->Driver().Hire());
    Frame(10.0);
    EXPECT_EQ(LabelText(cashier, "Shown/Name Tag/Line"), "<sprite name=cash>40 / 100");

    Walk(walker, {1.5f, 0, 1.6f});
    EXPECT_GE(Coins(), 40);
    ASSERT_FALSE(animation.flights.empty());
    EXPECT_EQ(animation.flights.back().kind, "Withdraw");

    SetCoins(60);
    Walk(walker, {-1.5f, 0, 1.6f});
    EXPECT_EQ(idle->Cashier().Level().Value(), 1);
    EXPECT_EQ(animation.flights.back().kind, "Deposit");
    Frame();
    EXPECT_EQ(LabelText(cashier, "Deposit Zone/Floor Label/Price"), "<sprite name=cash>80");
}

TEST_F(StationPrefabTest, WalkingOntoTheParkingPadExpandsTheLot) {
    engine::SceneObject& sign = Load("station_parking");
    WalkTo& walker = Walker({0, 0.05f, 6.0f});
    Frame();
    EXPECT_FALSE(sign.FindChild("Bays/Bay 1")->IsActiveSelf());
    SetCoins(40);
    Walk(walker, {0, 0, 1.6f});
    EXPECT_EQ(garage->Parking().Level().Value(), 1);
    EXPECT_TRUE(sign.FindChild("Bays/Bay 1")->IsActiveSelf());
    EXPECT_FALSE(sign.FindChild("Upgrade Zone")->IsActiveSelf()) << "the top parking level";
}

// The offer's buttons send their strings to the desk: the green one asks for the rewarded advert,
// the grey one closes the window while the player still stands on the pad.
TEST_F(StationPrefabTest, TheOfferButtonsAskForTheAdvertAndClose) {
    engine::SceneObject& station = Load("station_driver");
    auto& area = *station.FindComponent<Garage::DriverArea::ModelDriverArea>();
    Frame();
    Frame();
    area.TriggerUpgrade.SetValue(PlayerEnters());
    ASSERT_TRUE(area.WindowUpgradeVisible.Value());
    for (int i = 0; i < 30; ++i) Frame();

    Tap({220, 310});
    EXPECT_FALSE(area.WindowUpgradeVisible.Value());
    EXPECT_EQ(ads.rewarded.size(), 0u);

    area.TriggerUpgrade.SetValue(Garage::TriggerGarageInfo());
    area.TriggerUpgrade.SetValue(PlayerEnters());
    ASSERT_TRUE(area.WindowUpgradeVisible.Value());
    for (int i = 0; i < 30; ++i) Frame();
    Tap({500, 310});
    ASSERT_EQ(ads.rewarded.size(), 1u);
    ads.Reward();
    EXPECT_EQ(idle->Driver().Level().Value(), 1);
    EXPECT_FALSE(area.WindowUpgradeVisible.Value()) << "what it offered is bought: the offer closes";
}

// The five stations side by side as the garage camera sees them; then the driver desk's offer
// after a purchase that failed, over the scene, with its accept button where the thumb is.
TEST_F(StationPrefabTest, TheStationsAndTheOfferWindowDrawAsThePlayerSeesThem) {
    world.Resources().AddPrefabSource("test_view", R"({"name": "View", "children": [
        {"name": "Sun", "transform": {"rotation": [50, -35, 0]},
         "components": [{"type": "DirectionalLight", "color": "#FFF3DE", "intensity": 1.1}]},
        {"name": "Camera", "transform": {"position": [0, 15, -19], "rotation": [36, 0, 0]},
         "components": [{"type": "Camera", "fieldOfView": 55, "clearColor": "#BCD3EA", "farPlane": 200}]}]})");
    ASSERT_NE(world.Instantiate("test_view"), nullptr);
    idle->Driver().Count().SetValue(2);
    idle->Dispatcher().Count().SetValue(1);
    garage->Mechanic().Count().SetValue(3);
    garage->Mechanic().Level().SetValue(1);
    engine::SceneObject& driverDesk = Load("station_driver", {-3.2f, 0, -3}, 180);
    Load("station_dispatcher", {3.2f, 0, 3}, 180);
    Load("station_mechanic", {-3.2f, 0, 9}, 180);
    Load("station_cashier", {3.2f, 0, 15}, 180);
    Load("station_parking", {3.0f, 0, 21}, 180);
    Frame();
    Frame();

    const engine::Image scene = Screenshot("garage_stations");
    const glm::ivec3 accept = PixelAt(scene, 500, 310);
    EXPECT_FALSE(accept.y > 150 && accept.x < 90) << "no offer before a purchase fails";

    auto& area = *driverDesk.FindComponent<Garage::DriverArea::ModelDriverArea>();
    area.TriggerUpgrade.SetValue(PlayerEnters());
    ASSERT_TRUE(area.WindowUpgradeVisible.Value());
    for (int i = 0; i < 30; ++i) Frame();  // the fade
    const engine::Image offer = Screenshot("garage_stations_offer");
    const glm::ivec3 green = PixelAt(offer, 500, 310);
    EXPECT_NEAR(green.x, 0x2F, 24);
    EXPECT_NEAR(green.y, 0xB3, 24);
    EXPECT_NEAR(green.z, 0x6B, 24);
    const glm::ivec3 panel = PixelAt(offer, 60, 300);
    EXPECT_GT(panel.x + panel.y + panel.z, 3 * 230) << "the white panel around the buttons";
}

// Each shipped garage as its scene file lays it out: the stations and the car stands at their
// placements. Standing where a stand's panel opens, or at the exit target, buys nothing at any
// station; the player walks up to a car to look at it, not to spend coins on a desk next to it.
TEST_F(StationPrefabTest, TheShippedGaragesKeepEveryCarsZoneClearOfTheStationsPads) {
    const std::filesystem::path prefabs = world.Resources().DataFolder() / "prefabs";
    for (const char* sceneName : {"garage_tutorial", "garage_1", "garage_2", "garage_3"}) {
        std::ifstream file(prefabs / (std::string(sceneName) + ".json"));
        ASSERT_TRUE(file) << sceneName;
        const nlohmann::json scene = nlohmann::json::parse(file);
        std::vector<engine::SceneObject*> placed;
        std::vector<std::pair<std::string, glm::vec3>> carZones;
        for (const nlohmann::json& child : scene.at("children")) {
            const std::string templateName = child.value("template", std::string());
            const bool station = templateName.rfind("station_", 0) == 0;
            const bool stand = templateName == "car_stand" || templateName == "exit_target";
            if (!station && !stand) continue;
            const nlohmann::json placement = child.value("transform", nlohmann::json::object());
            const auto position = placement.value("position", std::vector<float>{0, 0, 0});
            const auto rotation = placement.value("rotation", std::vector<float>{0, 0, 0});
            engine::SceneObject* root = world.Instantiate(templateName);
            ASSERT_NE(root, nullptr) << sceneName << ": " << templateName;
            root->GetTransform().SetPosition({position[0], position[1], position[2]});
            root->GetTransform().SetRotation(engine::EulerDegrees({rotation[0], rotation[1], rotation[2]}));
            placed.push_back(root);
            if (stand) {
                engine::SceneObject* zone = root->FindChild("Zone");
                ASSERT_NE(zone, nullptr) << sceneName << ": " << child.value("name", templateName);
                carZones.emplace_back(child.value("name", templateName), zone->GetTransform().Position());
            }
        }
        ASSERT_FALSE(carZones.empty()) << sceneName;
        // Every scene starts from the first level of every station, as a new level does.
        for (const auto& staff :
             {idle->Driver().Level(), idle->Driver().Count(), idle->Dispatcher().Level(),
              idle->Dispatcher().Count(), idle->Cashier().Level(), garage->Mechanic().Level(),
              garage->Mechanic().Count(), garage->Parking().Level()})
            staff.SetValue(0);
        Frame();
        Frame();
        SetCoins(100000);
        for (const auto& [name, at] : carZones) {
            WalkTo& walker = Walker({at.x, 0.05f, at.z});
            Walk(walker, {at.x, 0, at.z}, 0.5);
            EXPECT_EQ(Coins(), 100000) << sceneName << ": standing at " << name << " bought at a station";
            EXPECT_TRUE(animation.flights.empty()) << sceneName << ": standing at " << name;
            SetCoins(100000);
            animation.flights.clear();
            walker.GetObject().Destroy();
            Frame();
        }
        // The same check on a pad itself does buy, so a walker set down in a volume is seen there.
        engine::SceneObject* pad = nullptr;
        for (engine::SceneObject* root : placed)
            if (!pad) pad = root->FindChild("Hire Zone/Volume");
        ASSERT_NE(pad, nullptr) << sceneName;
        const glm::vec3 padAt = pad->GetTransform().Position();
        WalkTo& buyer = Walker({padAt.x, 0.05f, padAt.z});
        Walk(buyer, {padAt.x, 0, padAt.z}, 0.5);
        EXPECT_LT(Coins(), 100000) << sceneName << ": a hire pad";
        buyer.GetObject().Destroy();
        animation.flights.clear();
        for (engine::SceneObject* root : placed) root->Destroy();
        Frame();
    }
}

}  // namespace
}  // namespace garage_tests
