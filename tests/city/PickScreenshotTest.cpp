/*
 * Renders the waiting customer and the drop point to images and checks them by counting pixels of
 * the expected colours. PickScreenshot sets up ground, light and camera around a PickWorld and
 * runs a few frames, then Shot draws the world as it stands. A test changes the scene between
 * shots and has to run frames itself before taking the next one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "PickWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/scene/Rotations.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

namespace pick_testing {
namespace {

using City::CustomerSystem::PickPointState;

// The pixel counts expected below belong to this size, so changing it means choosing them again.
constexpr glm::ivec2 kShot{360, 780};

// The waiting customer and its point on a street, seen from behind and above as the car's camera
// would, with the picture kept under <build>/screenshots.
class PickScreenshot {
public:
    PickScreenshot() {
        auto& ground = city.w.world.CreateObject("Ground");
        ground.GetTransform().SetLocalScale({80, 1, 80});
        ground.AddComponent<engine::MeshRenderer>().SetMesh(
            engine::PrimitiveMesh(engine::PrimitiveShape::Plane));
        // The red, green and blue parts are close together, which keeps the ground away from the
        // wide gaps that the colour tests look for.
        ground.FindComponent<engine::MeshRenderer>()->OwnMaterial().color = {0.36f, 0.39f, 0.44f, 1};
        auto& sun = city.w.world.CreateObject("Sun");
        sun.GetTransform().SetRotation(engine::EulerDegrees({50, -35, 0}));
        sun.AddComponent<engine::DirectionalLight>();
        const glm::vec3 point = city.Target()->GetTransform().Position();
        auto& eye = city.w.world.CreateObject("Camera");
        eye.GetTransform().SetPosition(point + glm::vec3(0, 7, -11));
        eye.GetTransform().LookAt(point + glm::vec3(0, 1.2f, 0));
        eye.AddComponent<engine::Camera>().fieldOfView = 50.0f;
        city.w.Frames(3);
    }

    engine::Image Shot(const std::string& name) {
        return testing_support::RenderAndKeep(city.w.world, kShot, dir.Path(), name);
    }

    PickWorld city;
    testing_support::TempDir dir;
};

// Pixels whose colour `matches`.
template <typename Match>
int Count(const engine::Image& image, Match matches) {
    int count = 0;
    for (int i = 0; i < image.width * image.height; ++i) {
        // Four bytes make up a pixel, and the fourth, alpha, is not handed to the matcher.
        const uint8_t* p = &image.rgba[static_cast<std::size_t>(i) * 4];
        if (matches(int(p[0]), int(p[1]), int(p[2]))) ++count;
    }
    return count;
}

// The colour tests compare channels with each other, with margins, so light and shade may shift a
// colour somewhat. For example (60, 180, 80) counts as green, while (240, 200, 40) does not, as
// its green is below its red.
bool Green(int r, int g, int b) {
    return g > r + 50 && g > b + 20;
}
bool Yellow(int r, int g, int b) {
    return r > 170 && g > 120 && b < 90;
}
bool Teal(int r, int g, int b) {
    return g > r + 30 && b > r + 30 && std::abs(g - b) < 60;
}

TEST(PickScreenshot, AWaitingCustomerStandsInAGreenRingThatTurnsYellowForTheDrop) {
    PickScreenshot view;
    const engine::Image waiting = view.Shot("customer_waiting");
    EXPECT_GT(Count(waiting, Green), 400);
    EXPECT_GT(Count(waiting, Teal), 150);  // the customer's coat

    // The figure is hidden so that its coat adds no teal to the second picture, which then shows
    // the marker alone.
    view.city.customer->GetObject().SetActive(false);
    view.city.Target()->SetState(PickPointState::Drop);
    view.city.w.Frames(2);
    const engine::Image drop = view.Shot("customer_drop_point");
    EXPECT_LT(Count(drop, Green), Count(waiting, Green) / 10);
    EXPECT_GT(Count(drop, Yellow), 400);
    EXPECT_LT(Count(drop, Teal), 20);
}

}  // namespace
}  // namespace pick_testing
