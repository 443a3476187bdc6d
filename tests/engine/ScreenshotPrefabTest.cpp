/*
 * Loads scenes written as JSON text and checks both ends of the path: the component fields the
 * data sets and the pixels the finished scene gives. A test registers its text with the world's
 * resources under a name, then instantiates that name, which yields the root object or null. The
 * success case goes on to run a frame and draw it offscreen. The failure cases capture the log and
 * expect each mistake to be reported with its file and its place in the JSON, such as
 * `/components/0/mesh`.
 */
#include <gtest/gtest.h>

#include "RenderTestWindow.h"
#include "engine/anim/Animator.h"
#include "engine/prefab/ComponentFactory.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <fstream>

namespace {

using engine::Color;
using testing_support::PixelNear;

// A scene written as data, the way the game's scenes are authored.
constexpr const char* scene = R"({
  "name": "Stage",
  "children": [
    {"name": "Camera", "transform": {"position": [0, 0, -6]},
     "components": [{"type": "Camera", "fieldOfView": 50, "clearColor": "#336699",
                     "cullingMask": ["Default", "Props"]}]},
    {"name": "Sun", "transform": {"rotation": [50, 30, 0]},
     "components": [{"type": "DirectionalLight", "intensity": 0.8}]},
    {"name": "Look", "components": [{"type": "RenderSettings", "ambient": "#8090A0",
                                      "fog": {"enabled": true, "color": "#B0C8E0", "start": 30, "end": 80},
                                      "shadows": {"strength": 0.5, "distance": 30}}]},
    {"name": "Crate", "layer": "Props",
     "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#E01A1A", "unlit": true,
                     "castShadows": false}]},
    {"name": "Ghost", "layer": "Hidden", "transform": {"position": [2, 0, 0]},
     "components": [{"type": "MeshRenderer", "mesh": "Sphere", "color": "#00FF00", "unlit": true}]},
    {"name": "Body", "transform": {"position": [-2, 0, 0]},
     "components": [{"type": "SkinnedMeshRenderer", "mesh": "Box", "color": "#FFFFFF", "unlit": true,
                     "dentCentre": [0.5, 0, 0], "dentRadius": 0.8, "blendShapeWeight": 100}]},
    {"name": "Smoke", "components": [{"type": "ParticleSystem", "duration": 2, "looping": true,
                                       "rateOverTime": 20, "bursts": [{"time": 0, "count": 5}],
                                       "startColor": "#808080"}]},
    {"name": "Walker", "components": [{"type": "Animator", "defaultState": "Walk"}]}
  ]
})";

// Members are built top to bottom and destroyed in reverse: the graphics context exists before the
// world and outlives it, and so does the clock the world is constructed with.
class ScreenshotPrefabTest : public ::testing::Test {
protected:
    ScreenshotPrefabTest() : world(clock) {
        // Layers and component types have to be known before a scene is instantiated, because the
        // data refers to both by name.
        world.Layers().SetLayerName(8, "Props");
        world.Layers().SetLayerName(9, "Hidden");
        engine::RegisterRenderComponents(world.Factory());
    }

    testing_support::RenderTestWindow gfx;
    engine::ManualClock clock;
    engine::World world;
};

TEST_F(ScreenshotPrefabTest, SceneFromDataIsDrawnWithItsFieldsApplied) {
    world.Resources().AddPrefabSource("stage", scene);
    engine::SceneObject* stage = world.Instantiate("stage");
    // A fatal check, since the lookups below dereference what they find by name without testing
    // it.
    ASSERT_NE(stage, nullptr);
    auto* camera = world.FindByName("Camera")->FindComponent<engine::Camera>();
    EXPECT_EQ(camera->fieldOfView, 50.0f);
    // The mask is built from the same names the data lists, so the test doesn't depend on the
    // layers' numbers.
    EXPECT_EQ(camera->cullingMask, world.Layers().Mask({"Default", "Props"}));
    auto* look = world.FindByName("Look")->FindComponent<engine::RenderSettings>();
    EXPECT_EQ(look->shadows.strength, 0.5f);
    EXPECT_EQ(look->shadows.distance, 30.0f);
    EXPECT_TRUE(look->shadows.enabled) << "on unless the data says otherwise";
    auto* body = world.FindByName("Body")->FindComponent<engine::SkinnedMeshRenderer>();
    EXPECT_TRUE(body->GetMesh()->Data().HasMorphTarget()) << "dent made when it came alive";
    EXPECT_EQ(body->GetBlendShapeWeight(0), 100.0f);
    EXPECT_TRUE(body->SharedMaterial()->castShadows) << "on unless the data says otherwise";
    EXPECT_FALSE(
        world.FindByName("Crate")->FindComponent<engine::MeshRenderer>()->SharedMaterial()->castShadows);
    auto* smoke = world.FindByName("Smoke")->FindComponent<engine::ParticleSystem>();
    // Fatal as well: the next line indexes the first burst.
    ASSERT_EQ(smoke->bursts.size(), 1u);
    EXPECT_EQ(smoke->bursts[0].count, 5);
    EXPECT_EQ(world.FindByName("Walker")->FindComponent<engine::Animator>()->CurrentState(), "Walk");

    // Time is moved on before the frame runs, so the frame has a sixtieth of a second to work
    // with.
    clock.Advance(1.0 / 60);
    world.RunFrame();
    std::string error;
    auto renderer = engine::SceneRenderer::Create(world, nullptr, nullptr, error);
    ASSERT_TRUE(renderer) << error;
    renderer->DrawWorld({80, 60});
    const engine::Image image = renderer->ReadFrame();
    // The crate stands at the origin, in the middle of the 80 by 60 frame. It is unlit and nearer
    // than the fog's start at 30, so the pixel is the hex colour from the data.
    EXPECT_TRUE(PixelNear(image, 40, 30, Color{0xE0 / 255.0f, 0x1A / 255.0f, 0x1A / 255.0f, 1}));
    EXPECT_TRUE(PixelNear(image, 2, 2, Color{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}));
    // This is where the ghost would be: at x = 2, 6 units away, under a 50 degree lens, it falls
    // on 40 + 2 · 60 / (12 · tan 25°) ≈ 61.
    EXPECT_TRUE(PixelNear(image, 62, 30, Color{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}))
        << "the Hidden layer is outside the culling mask";
}

TEST_F(ScreenshotPrefabTest, BadFieldsAreErrorsNamingTheFileAndPlace) {
    // Has to exist before the scene is instantiated, or the messages would not be captured.
    testing_support::LogCapture log;
    world.Resources().AddPrefabSource("broken", R"({"name": "B", "components": [
        {"type": "MeshRenderer", "mesh": "Torus"},
        {"type": "Camera", "cullingMask": ["Nowhere"]},
        {"type": "ParticleSystem", "bursts": [{"time": 0, "size": 3}]}]})");
    // One bad field is enough to get no object at all, yet the checks below find a message for all
    // three components: reading goes on after the first error.
    EXPECT_EQ(world.Instantiate("broken"), nullptr);
    EXPECT_TRUE(log.Contains("broken.json")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_TRUE(log.Contains("/components/0/mesh: mesh \"Torus\""));
    EXPECT_TRUE(log.Contains("/components/1/cullingMask/0: unknown layer \"Nowhere\""));
    // A misspelt or unsupported field is an error rather than being skipped, at any depth: this
    // one sits inside an array element.
    EXPECT_TRUE(log.Contains("/components/2/bursts/0/size: unknown field \"size\""));
}

// Files a scene names that are missing or broken: the error says which file, where in the scene
// and, for a mesh, which line of it; nothing is made.
TEST_F(ScreenshotPrefabTest, MissingAndBrokenMeshAndTextureFilesAreErrorsNamingThem) {
    testing_support::LogCapture log;
    testing_support::TempDir data;
    std::ofstream(data / "bent.obj") << "v 0 0 0\nv 1 0 0\nv 0 1\nf 1 2 3\n";
    // Begins with the PNG signature and then breaks off into text, so it looks like a PNG from its
    // first bytes but holds no image.
    std::ofstream(data / "torn.png") << "\x89PNG\r\n\x1a\n not really";
    world.Resources().SetDataFolder(data.Path());
    world.Resources().AddPrefabSource("files", R"({"name": "F", "components": [
        {"type": "MeshRenderer", "mesh": "bent.obj"},
        {"type": "MeshRenderer", "mesh": "gone.obj"},
        {"type": "MeshRenderer", "mesh": "Box", "texture": "torn.png"},
        {"type": "SkinnedMeshRenderer", "mesh": "Box", "texture": "gone.png"}]})");
    EXPECT_EQ(world.Instantiate("files"), nullptr);
    // For a mesh two parts are checked: the place in the scene, and the reason with the file's
    // name, plus the line when the file could be opened.
    EXPECT_TRUE(log.Contains("/components/0/mesh: mesh \"bent.obj\": "));
    EXPECT_TRUE(log.Contains("bent.obj:3: expected three coordinates"));
    EXPECT_TRUE(log.Contains("/components/1/mesh: mesh \"gone.obj\": "));
    EXPECT_TRUE(log.Contains("gone.obj: cannot open the mesh file"));
    // A damaged image and an absent one give the same wording, so the file name tells them apart.
    EXPECT_TRUE(log.Contains("/components/2/texture: texture \"torn.png\": cannot read image"));
    EXPECT_TRUE(log.Contains("/components/3/texture: texture \"gone.png\": cannot read image"));
}

TEST_F(ScreenshotPrefabTest, LensNoProjectionCanBeMadeFromIsAnErrorInTheData) {
    testing_support::LogCapture log;
    world.Resources().AddPrefabSource("lens", R"({"name": "L", "components": [
        {"type": "Camera", "fieldOfView": 0, "nearPlane": 0, "farPlane": -5}]})");
    // Three wrong values in one component, and each gets its own message. The same kind of values
    // set from code are tolerated instead, as `ScreenshotLensTest` checks.
    EXPECT_EQ(world.Instantiate("lens"), nullptr);
    EXPECT_TRUE(log.Contains("lens.json"));
    EXPECT_TRUE(
        log.Contains("/components/0/fieldOfView: expected a vertical field of view in degrees, 1 to 179"));
    EXPECT_TRUE(log.Contains("/components/0/nearPlane: expected a near plane distance above 0"));
    EXPECT_TRUE(log.Contains("/components/0/farPlane: expected a far plane distance above 0"));
}

}  // namespace
