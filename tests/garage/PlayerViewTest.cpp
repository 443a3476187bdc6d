#include <cmath>

#include <gtest/gtest.h>
#include <glm/trigonometric.hpp>

#include "engine/anim/Animator.h"
#include "garage/player/ModelPlayerGarage.h"
#include "garage/player/RegisterGaragePlayer.h"
#include "presentation/ScreenshotSupport.h"
#include "support/Screenshot.h"

namespace {

using namespace presentation_testing;

// The shipped player seen from straight ahead at chest height: a camera at (0, 1.2, -6) looking
// along +z with the default 60 degree view, so a point at height y on the player's plane appears
// at row 780 + (y - 1.2) / (6 tan 30) * 780 of the 1560-row frame, in the middle column.
struct PlayerView : ::testing::Test {
    PresentationWorld w;
    testing_support::TempDir dir;

    PlayerView() {
        EXPECT_TRUE(engine::LoadLayerTable(w.world.Resources(), "layers", w.world.Layers()));
        Garage::RegisterGaragePlayerComponents(w.world.Factory());
        w.Spawn(R"({"name": "Stage", "children": [
            {"name": "Sun", "transform": {"rotation": [50, -35, 0]}, "components": [{"type": "DirectionalLight"}]},
            {"name": "Camera", "transform": {"position": [0, 1.2, -6]}, "components": [{"type": "Camera"}]},
            {"name": "Floor", "transform": {"position": [0, -0.1, 0], "scale": [30, 0.2, 30]},
             "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#8A929E"}, {"type": "BoxCollider"}]},
            {"template": "garage_player", "name": "Player"}]})",
                "stage");
        w.Frame();
    }

    static int RowOf(float height) {
        return static_cast<int>(
            std::lround(780.0f + (height - 1.2f) / (6.0f * std::tan(glm::radians(30.0f))) * 780.0f));
    }
    engine::Image Shot(const char* name) {
        return testing_support::RenderAndKeep(w.world, kScreen, dir.Path(), name);
    }
};

// Colour classes by channel (x red, y green, z blue): shading moves the exact values.
bool Warm(glm::ivec3 p) {
    return p.x > 140 && p.y > 90 && p.z < 110 && p.x > p.z + 80;
}
bool Skin(glm::ivec3 p) {
    return p.x > 120 && p.y > 85 && p.z > 60 && p.x > p.z + 30;
}
bool Dark(glm::ivec3 p) {
    return p.x < 110 && p.y < 110 && p.z < 140;
}

TEST_F(PlayerView, TheCharacterReadsAsAPersonInUniform) {
    // Standing, turned to the camera.
    auto& player = w.Get<Garage::Player::ModelPlayerGarage>("Stage/Player");
    player.BodyAnimator->GetTransform().SetForward({0, 0, -1});
    w.RunFor(0.3);
    const engine::Image shot = Shot("garage_player");
    const auto at = [&](int x, float height) {
        const glm::ivec3 p = PixelAt(shot, x, RowOf(height));
        return ::testing::Message() << " (" << p.x << ", " << p.y << ", " << p.z << ")";
    };
    EXPECT_TRUE(Warm(PixelAt(shot, 360, RowOf(1.3f)))) << "the jacket" << at(360, 1.3f);
    EXPECT_TRUE(Skin(PixelAt(shot, 360, RowOf(1.75f)))) << "the face" << at(360, 1.75f);
    EXPECT_TRUE(Dark(PixelAt(shot, 360, RowOf(2.0f)))) << "the cap" << at(360, 2.0f);
    EXPECT_TRUE(Dark(PixelAt(shot, 345, RowOf(0.5f)))) << "a trouser leg" << at(345, 0.5f);
    EXPECT_FALSE(Warm(PixelAt(shot, 360, RowOf(2.4f)))) << "nothing above the cap" << at(360, 2.4f);
}

}  // namespace
