#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "presentation/camera/ModelCamera.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"
#include "tests/city/CarWorld.h"

namespace city_tests {
namespace {

constexpr glm::ivec2 kScreen{360, 780};

// The starter cab on a grey road, seen through the game's camera with the car's own framing.
class CarScreenshot : public CarWorld {
protected:
    void SetUp() override {
        Floor();
        auto& road = world.CreateObject("Road");
        road.GetTransform().SetLocalScale({400, 1, 400});
        auto& paint = road.AddComponent<engine::MeshRenderer>();
        paint.SetMesh(engine::PrimitiveMesh(engine::PrimitiveShape::Plane));
        paint.OwnMaterial().color = kRoad;
        SpawnCar();
        // What other features hang on the car (pointers, arrows) is theirs to picture.
        for (const auto& child : (*world.Resources().GetJson("prefabs/starter_cab_city"))["children"])
            if (child.contains("template") && child["template"] != "starter_cab_body")
                if (engine::SceneObject* extra = carObject->FindChild(child.value("name", "")))
                    extra->SetActive(false);
        auto& eye = world.CreateObject("Camera");
        eye.AddComponent<engine::Camera>().clearColor = {0.61f, 0.76f, 0.89f, 1};
        camera = &eye.AddComponent<Core::View::ModelCamera>();
        camera->SetState(Car().Camera());
        RunFor(3.0);  // the car settles and the camera eases in behind it
    }

    engine::Image Screenshot(const std::string& name) {
        return testing_support::RenderAndKeep(world, kScreen, dir.Path(), name);
    }
    // Pixels in rows [top, bottom) (from the top) whose colour is near `colour`.
    static int PixelsLike(const engine::Image& image, int top, int bottom, glm::ivec3 colour,
                          int tolerance = 40) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.width; ++x) {
                const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
                const glm::ivec3 c(p[0], p[1], p[2]);
                count += glm::all(glm::lessThanEqual(glm::abs(c - colour), glm::ivec3(tolerance)));
            }
        return count;
    }

    static constexpr engine::Color kRoad{0.42f, 0.45f, 0.5f, 1};
    static constexpr glm::ivec3 kTaxiYellow{0xF5, 0xC5, 0x18};
    static constexpr glm::ivec3 kFareYellow{0xFF, 0xC6, 0x29};
    Core::View::ModelCamera* camera = nullptr;
    testing_support::TempDir dir;
};

TEST_F(CarScreenshot, TheCameraShowsTheCabFromBehindWithItsFareAboveIt) {
    const engine::Image plain = Screenshot("car_city_behind");
    const int middle = kScreen.y / 2;
    // The yellow cab fills a good part of the lower middle of the picture, and nothing floats over it.
    EXPECT_GT(PixelsLike(plain, middle - 60, middle + 160, kTaxiYellow), 3000);
    const int skyAboveCar = PixelsLike(plain, middle - 220, middle - 80, kFareYellow, 30);
    EXPECT_LT(skyAboveCar, 50) << "the fare label waits hidden";

    Car().ShowLabel(25);
    RunFor(1.0);
    const engine::Image fare = Screenshot("car_city_fare");
    // The car stands still under a settled camera: what changed above it is the fare.
    int changed = 0;
    for (int y = 0; y < middle - 20; ++y)
        for (int x = 0; x < fare.width; ++x) {
            const size_t at = (static_cast<size_t>(y) * fare.width + x) * 4;
            changed += std::abs(int(fare.rgba[at + 2]) - int(plain.rgba[at + 2])) > 40;
        }
    EXPECT_GT(changed, 400) << "the fare shows above the cab";
    EXPECT_GT(PixelsLike(fare, middle - 60, middle + 160, kTaxiYellow), 3000);
}

}  // namespace
}  // namespace city_tests
