/*
 * Draws small worlds into an offscreen frame and checks single pixels, whole images or the
 * renderer's statistics. The fixture splits the work in two: `Frame` advances the clock and runs
 * the world once, while `Draw` renders the world as it stands and reads the picture back, so a
 * test can change a component and draw again without time passing. Materials are mostly unlit,
 * which lets a pixel be compared directly with the colour that was set. Small components defined
 * beside the tests stand in for overlays, world canvases and moving bodies. Pixel positions follow
 * from the fixed camera, so moving it or resizing the frame shifts nearly all expected values.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderTestWindow.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <limits>

namespace {

using engine::Color;
using testing_support::PixelNear;

constexpr Color sky{0.3f, 0.5f, 0.7f, 1.0f};
constexpr Color red{0.9f, 0.1f, 0.1f, 1.0f};
// Centre pixel (40, 30), row 0 at the top. At z = 0, 6 units from the camera, a 60 degree lens
// gives 60 / (2 · 6 · tan 30°) ≈ 8.66 pixels a unit; the positions probed below come from that.
constexpr glm::ivec2 frameSize{80, 60};

std::shared_ptr<engine::Material> Flat(Color color) {
    auto m = std::make_shared<engine::Material>();
    m->color = color;
    // Without lighting the drawn pixel is the material's colour, so tests can compare the two
    // directly.
    m->unlit = true;
    return m;
}

// A small world seen by one camera at (0, 0, -6) looking along +z, drawn offscreen.
class ScreenshotSceneTest : public ::testing::Test {
protected:
    ScreenshotSceneTest() : world(clock) {
        auto& cameraObject = world.CreateObject("Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -6});
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->clearColor = sky;
        std::string error;
        renderer = engine::SceneRenderer::Create(world, nullptr, nullptr, error);
        // The fatal `ASSERT_` macros return from the function and can't be used in a constructor,
        // so a failure is recorded here but does not stop the test body.
        EXPECT_TRUE(renderer) << error;
    }

    // The world owns the object; the reference is good until the object is destroyed.
    engine::SceneObject& AddBox(const char* name, glm::vec3 position, Color color) {
        auto& object = world.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh(engine::PrimitiveShape::Box),
                                                  Flat(color));
        return object;
    }

    // The clock has to move first, since the world takes its time from it. Nothing is drawn here.
    void Frame(float seconds = 1.0f / 60) {
        clock.Advance(seconds);
        world.RunFrame();
    }

    // Does not run the world, so repeated calls show the same moment. `interpolation` runs from 0,
    // the previous physics state, to 1, the current one.
    engine::Image Draw(float interpolation = 1.0f) {
        renderer->DrawWorld(frameSize, interpolation);
        return renderer->ReadFrame();
    }

    testing_support::RenderTestWindow gfx;  // the context, made before the renderer
    engine::ManualClock clock;
    engine::World world;
    // Owned by the camera's object, so it dangles once a test destroys that object.
    engine::Camera* camera = nullptr;
    // Declared last, so it is destroyed first, while the world it draws and the graphics context
    // are still there.
    std::unique_ptr<engine::SceneRenderer> renderer;
};

TEST_F(ScreenshotSceneTest, MeshColourWhereTheMeshIsAndClearColourWhereNothingIs) {
    AddBox("Box", {0, 0, 0}, red);
    Frame();
    const engine::Image image = Draw();
    // Fatal, because the pixel positions below mean nothing in a frame of another size.
    ASSERT_EQ(image.width, frameSize.x);
    ASSERT_EQ(image.height, frameSize.y);
    EXPECT_TRUE(PixelNear(image, 40, 30, red));
    EXPECT_TRUE(PixelNear(image, 3, 3, sky));
    EXPECT_TRUE(PixelNear(image, 76, 56, sky));
}

// Left-handed: +x appears on the right of a camera looking along +z, +y at the top.
TEST_F(ScreenshotSceneTest, WorldAxesAppearWhereALeftHandedCameraPutsThem) {
    AddBox("Right", {2, 0, 0}, red);
    AddBox("Up", {0, 1.5f, 0}, Color{0.1f, 0.9f, 0.1f, 1});
    Frame();
    const engine::Image image = Draw();
    // 2 units to the right are about 17 pixels: 40 + 17 ≈ 57. The mirrored spot at 22 must stay
    // sky, which catches a flipped x axis.
    EXPECT_TRUE(PixelNear(image, 58, 30, red));
    EXPECT_TRUE(PixelNear(image, 22, 30, sky));
    // 1.5 units up are about 13 pixels, and rows count downwards from the top: 30 - 13 = 17.
    EXPECT_TRUE(PixelNear(image, 40, 16, Color{0.1f, 0.9f, 0.1f, 1}));
}

TEST_F(ScreenshotSceneTest, LayerOutsideTheCullingMaskIsAbsent) {
    // The layer needs its name before `Mask` can find it by that name.
    ASSERT_TRUE(world.Layers().SetLayerName(8, "Hidden"));
    auto& box = AddBox("Box", {0, 0, 0}, red);
    box.SetLayer(8);
    // First all layers but the hidden one, then that one alone. No frame runs between the two
    // draws, so the mask has to be read at the time of drawing.
    camera->cullingMask = ~world.Layers().Mask({"Hidden"});
    Frame();
    EXPECT_TRUE(PixelNear(Draw(), 40, 30, sky));
    camera->cullingMask = world.Layers().Mask({"Hidden"});
    EXPECT_TRUE(PixelNear(Draw(), 40, 30, red));
}

TEST_F(ScreenshotSceneTest, DisabledRendererAndInactiveObjectAreAbsent) {
    auto& box = AddBox("Box", {0, 0, 0}, red);
    // Both switches are tested, the component's own and the object's. The later changes are drawn
    // without another frame and have to show at once.
    box.FindComponent<engine::MeshRenderer>()->SetEnabled(false);
    Frame();
    EXPECT_TRUE(PixelNear(Draw(), 40, 30, sky));
    box.FindComponent<engine::MeshRenderer>()->SetEnabled(true);
    EXPECT_TRUE(PixelNear(Draw(), 40, 30, red));
    box.SetActive(false);
    EXPECT_TRUE(PixelNear(Draw(), 40, 30, sky));
}

// A mesh renderer that also draws a square of the 2D layer in the frame's top-left corner.
class BoxWithBadge final : public engine::MeshRenderer, public engine::OverlayDrawer {
public:
    BoxWithBadge() : MeshRenderer(engine::PrimitiveMesh(engine::PrimitiveShape::Box), Flat(red)) {}
    void DrawOverlay(engine::QuadBatch& batch, glm::ivec2) override {
        // Position and size in pixels from the top left, so the square covers 0 to 10 both ways
        // and the tests probe (4, 4).
        batch.DrawQuad(engine::PixelRect{0, 0, 10, 10}, Color{0.1f, 0.9f, 0.1f, 1});
    }
};

// What a component is to the drawing is worked out once for its type: a component that is two
// things is both, each instance by its own state, and one of the same type met later too.
TEST_F(ScreenshotSceneTest, ComponentThatIsAMeshAndAnOverlayDrawsBothWhileEnabled) {
    const Color green{0.1f, 0.9f, 0.1f, 1};
    auto& left = world.CreateObject("Left");
    left.GetTransform().SetPosition({-2, 0, 0});
    auto& leftBox = left.AddComponent<BoxWithBadge>();
    Frame();
    engine::Image image = Draw();
    EXPECT_TRUE(PixelNear(image, 22, 30, red));
    EXPECT_TRUE(PixelNear(image, 4, 4, green));

    // One switch has to silence both roles, the mesh and the overlay.
    leftBox.SetEnabled(false);
    image = Draw();
    EXPECT_TRUE(PixelNear(image, 22, 30, sky));
    EXPECT_TRUE(PixelNear(image, 4, 4, sky));

    // A second instance of a type the renderer has already met, added while the first is disabled:
    // neither the type's roles nor the first one's state may be mistaken for this one's.
    auto& right = world.CreateObject("Right");
    right.GetTransform().SetPosition({2, 0, 0});
    right.AddComponent<BoxWithBadge>();
    Frame();
    image = Draw();
    EXPECT_TRUE(PixelNear(image, 22, 30, sky)) << "the first is still disabled";
    EXPECT_TRUE(PixelNear(image, 58, 30, red));
    // The badge is back because of the second object alone; the first is still off.
    EXPECT_TRUE(PixelNear(image, 4, 4, green));
    right.Destroy();
    // Lets the world run once after `Destroy` before the picture is checked.
    Frame();
    EXPECT_TRUE(PixelNear(Draw(), 4, 4, sky));
}

// An opaque band across the bottom of the 2D layer, drawn whole or as two halves that meet
// between pixels, with a label on it.
class Banner final : public engine::Component, public engine::OverlayDrawer {
public:
    bool split = false;
    void DrawOverlay(engine::QuadBatch& batch, glm::ivec2 screen) override {
        // For a height of 60 the top edge is at 49.5. Rows 50 to 59 are covered fully and row 49
        // only by half, so row 49 still needs the scene under it.
        const float w = float(screen.x), top = float(screen.y) - 10.5f;
        const Color band{0.17f, 0.19f, 0.25f, 1};
        if (split) {
            // The halves share the edge at w / 2, which is 40 for the test's frame and so falls
            // between two pixels: together they paint what the single band paints.
            batch.DrawQuad(engine::PixelRect{0, top, w * 0.5f, 10.5f}, band);
            batch.DrawQuad(engine::PixelRect{w * 0.5f, top, w * 0.5f, 10.5f}, band);
        } else {
            batch.DrawQuad(engine::PixelRect{0, top, w, 10.5f}, band);
        }
        // Translucent and drawn after the band, so it blends with the band's colour and leaves the
        // rows opaque.
        batch.DrawQuad(engine::PixelRect{30, top + 2, 20, 6}, Color{0.8f, 0.8f, 0.9f, 0.6f});
    }
};

// The rows an opaque band of the 2D layer paints over are left out of the 3D pass, and no pixel
// changes: the same frame with the band in two halves (which is not taken as covering) has the
// scene drawn under it.
TEST_F(ScreenshotSceneTest, RowsUnderAnOpaqueBandAreLeftOutWithoutChangingAPixel) {
    auto& box = AddBox("Box", {0, 0, 0}, red);
    // About 9.2 by 6.9 units are visible at z = 0, so the box fills the frame and there is
    // something to draw under the band.
    box.GetTransform().SetLocalScale({20, 20, 1});
    auto& banner = world.CreateObject("Banner").AddComponent<Banner>();
    Frame();
    const engine::Image whole = Draw();
    // The ten full rows, without the half-covered one at 49.
    EXPECT_EQ(renderer->GetRenderer().Stats().rowsCovered, 10);
    banner.split = true;
    const engine::Image split = Draw();
    // Neither half spans the frame's width by itself, and the renderer is not expected to join
    // them, so no row counts as covered.
    EXPECT_EQ(renderer->GetRenderer().Stats().rowsCovered, 0);

    // Column 10 keeps clear of the label, which covers columns 30 to 50.
    EXPECT_TRUE(PixelNear(whole, 10, frameSize.y - 12, red)) << "above the band";
    EXPECT_TRUE(PixelNear(whole, 10, frameSize.y - 5, Color{0.17f, 0.19f, 0.25f, 1}));
    ASSERT_EQ(whole.rgba.size(), split.rgba.size());
    int differing = 0;
    // Compares raw bytes in all channels without a tolerance: leaving rows out must not change a
    // value even by one.
    for (size_t i = 0; i < whole.rgba.size(); ++i) differing += whole.rgba[i] != split.rgba[i];
    EXPECT_EQ(differing, 0);
}

// A flat cover over the whole 2D layer, as the loading splash is once it has faded in.
class Cover final : public engine::Component, public engine::OverlayDrawer {
public:
    float alpha = 1;
    void DrawOverlay(engine::QuadBatch& batch, glm::ivec2 screen) override {
        batch.DrawQuad(engine::PixelRect{0, 0, float(screen.x), float(screen.y)},
                       Color{0.11f, 0.17f, 0.25f, alpha});
    }
};

// Under an opaque cover of the whole frame no view is drawn at all, shadows included, and the
// frame is the cover; while the cover is still fading in, the scene shows through it.
TEST_F(ScreenshotSceneTest, ACoverOverTheWholeFrameLeavesTheViewsOut) {
    auto& box = AddBox("Box", {0, 0, 0}, red);
    box.GetTransform().SetLocalScale({20, 20, 1});
    auto& cover = world.CreateObject("Cover").AddComponent<Cover>();
    // 0.999 is the case at the edge: in 8 bits it rounds to full opacity (0.999 · 255 ≈ 254.7),
    // yet it must still count as translucent. Only an alpha of exactly 1 leaves the views out.
    const struct {
        float alpha;
        bool viewsDrawn;
    } cases[] = {{0.5f, true}, {0.999f, true}, {1.0f, false}};
    for (const auto& c : cases) {
        // Adds the alpha to failure messages, since the three cases share the same checks.
        SCOPED_TRACE(c.alpha);
        cover.alpha = c.alpha;
        Frame();
        const engine::Image image = Draw();
        // Describes the draw just made, so it is read after `Draw`.
        const engine::RenderStats& stats = renderer->GetRenderer().Stats();
        EXPECT_EQ(stats.meshesDrawn > 0, c.viewsDrawn);
        if (!c.viewsDrawn) {
            EXPECT_EQ(stats.rowsCovered, frameSize.y);
            // Two opposite corners and the centre stand for the whole frame.
            for (glm::ivec2 p : {glm::ivec2{0, 0}, glm::ivec2{40, 30}, glm::ivec2{79, 59}})
                EXPECT_TRUE(PixelNear(image, p.x, p.y, Color{0.11f, 0.17f, 0.25f, 1}));
        } else if (c.alpha <= 0.5f) {
            // Checked at half opacity only. At 0.999 the blend can't be told from the cover's own
            // colour, so that case rests on the mesh count.
            EXPECT_FALSE(PixelNear(image, 40, 30, Color{0.11f, 0.17f, 0.25f, 1})) << "the box shows through";
        }
    }
}

TEST_F(ScreenshotSceneTest, ParticleBurstIsVisibleAndFadesWhenItsLifeIsOver) {
    auto& effect = world.CreateObject("Burst");
    auto& particles = effect.AddComponent<engine::ParticleSystem>();
    const Color spark{1.0f, 0.85f, 0.2f, 1.0f};
    particles.startColor = spark;
    // No speed and no radius keep the particles at the origin, in front of the centre pixel, and
    // the end alpha of 1 keeps them from fading while they live, so the pixel is the plain start
    // colour.
    particles.startSpeed = 0;
    particles.startSize = 1.5f;
    particles.shapeRadius = 0;
    particles.startLifetime = 0.5f;
    particles.endAlpha = 1.0f;
    particles.bursts = {{0.0f, 5}};
    Frame();
    EXPECT_EQ(particles.ParticleCount(), 5);
    EXPECT_TRUE(PixelNear(Draw(), 40, 30, spark));
    // 40 frames of 1/60 s are about 0.67 s, past the lifetime of 0.5 s, so all five particles have
    // to be gone.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(particles.ParticleCount(), 0);
    EXPECT_TRUE(PixelNear(Draw(), 40, 30, sky));
}

TEST_F(ScreenshotSceneTest, BlendShapeWeightDrawsTheMorphTarget) {
    engine::MeshData data = engine::MakeBox();
    // One entry for each vertex. Half the view's height at z = 0 is 6 · tan 30° ≈ 3.5 units, so a
    // box lifted by 4 is out of the picture.
    data.morphPositions.assign(data.positions.size(), glm::vec3(0, 4, 0));
    data.morphNormals.assign(data.positions.size(), glm::vec3(0));
    auto& object = world.CreateObject("Body");
    auto& skinned = object.AddComponent<engine::SkinnedMeshRenderer>(
        std::make_shared<engine::Mesh>("lifted box", std::move(data)), Flat(red));
    Frame();
    EXPECT_TRUE(PixelNear(Draw(), 40, 30, red));
    skinned.SetBlendShapeWeight(0, 100);
    EXPECT_TRUE(PixelNear(Draw(), 40, 30, sky));
    // Weights are percentages and stop at 100, so 250 reads back as 100.
    skinned.SetBlendShapeWeight(0, 250);
    EXPECT_EQ(skinned.GetBlendShapeWeight(0), 100);
}

// Stands in for a rigid body: previous state at x = -2, current at x = +2.
class SlidingBody final : public engine::Component, public engine::RenderPoseSource {
public:
    bool RenderPose(float t, glm::vec3& position, glm::quat& rotation) const override {
        // 0 gives x = -2, 0.5 gives the origin and 1 gives x = +2. The object's own transform is
        // not touched.
        position = glm::mix(glm::vec3(-2, 0, 0), glm::vec3(2, 0, 0), t);
        rotation = glm::quat(1, 0, 0, 0);
        return true;
    }
};

TEST_F(ScreenshotSceneTest, BodiesAndTheirChildrenAreDrawnAtTheInterpolatedPose) {
    auto& body = world.CreateObject("Body");
    body.AddComponent<SlidingBody>();
    auto& child = world.CreateObject("Shell", &body);
    // The child has no pose source of its own and sits exactly on its parent, so any shift in the
    // picture comes from the parent's interpolated pose.
    child.GetTransform().SetLocalPosition({0, 0, 0});
    child.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh(engine::PrimitiveShape::Box), Flat(red));
    Frame();
    EXPECT_TRUE(PixelNear(Draw(0.5f), 40, 30, red));
    // The transform still says the origin; sky there shows that the drawn pose comes from
    // `RenderPose`. At 0 the box is at x = -2, near pixel 40 - 17 ≈ 22.
    EXPECT_TRUE(PixelNear(Draw(0.0f), 40, 30, sky));
    EXPECT_TRUE(PixelNear(Draw(0.0f), 22, 30, red));
}

struct LensCase {
    const char* name;
    float fieldOfView, nearPlane, farPlane;
    Color centre, corner;  // a lens narrowed to its least field of view sees only the box
    // GoogleTest finds this through the argument's type and prints the case's name in place of its
    // raw bytes.
    friend void PrintTo(const LensCase& lens, std::ostream* out) { *out << lens.name; }
};

// Combines the scene fixture with a parameter, so each lens runs as its own test in a fresh world.
class ScreenshotLensTest : public ScreenshotSceneTest, public ::testing::WithParamInterface<LensCase> {};

// Fields set in code can hold what data files may not: the picture is still made, with the
// nearest lens that works.
TEST_P(ScreenshotLensTest, LensOutOfRangeStillGivesAPicture) {
    camera->fieldOfView = GetParam().fieldOfView;
    camera->nearPlane = GetParam().nearPlane;
    camera->farPlane = GetParam().farPlane;
    AddBox("Box", {0, 0, 0}, red);
    Frame();
    const engine::Image image = Draw();
    EXPECT_TRUE(PixelNear(image, 40, 30, GetParam().centre));
    EXPECT_TRUE(PixelNear(image, 3, 3, GetParam().corner));
}

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

// The expected corner tells which lens was used. At 1 degree the view is about 0.1 units high at
// the box, so red reaches the corners; at 179 it spans over 1300 units, and the box is far smaller
// than a pixel, leaving sky even in the centre. The other cases have to look like an ordinary
// lens: red in the middle, sky in the corner. GoogleTest uses the names as test suffixes, so they
// have to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lenses, ScreenshotLensTest,
                         ::testing::Values(LensCase{"NoFieldOfView", 0, 0.3f, 100, red, red},
                                           LensCase{"NegativeFieldOfView", -30, 0.3f, 100, red, red},
                                           LensCase{"NanFieldOfView", nan, 0.3f, 100, red, sky},
                                           LensCase{"HalfTurnFieldOfView", 180, 0.3f, 100, sky, sky},
                                           LensCase{"NearPlaneAtTheEye", 60, 0, 100, red, sky},
                                           LensCase{"FarBeforeNear", 60, 0.3f, 0.1f, red, sky},
                                           LensCase{"FarPlaneInfinite", 60, 0.3f, inf, red, sky},
                                           LensCase{"NanPlanes", 60, nan, nan, red, sky}),
                         [](const auto& lens) { return std::string(lens.param.name); });

TEST_F(ScreenshotSceneTest, ObjectPosedAtNanIsLeftOutWithOneWarningAndTheRestIsDrawn) {
    testing_support::LogCapture log;
    auto& lost = AddBox("Lost", {0, 0, 0}, Color{0.1f, 0.9f, 0.1f, 1});
    // A child of the lost object takes on its NaN through the hierarchy. It has to be left out
    // too, without a warning of its own.
    world.CreateObject("Part", &lost)
        .AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh(engine::PrimitiveShape::Box), Flat(sky));
    lost.GetTransform().SetPosition({nan, 0, 0});
    AddBox("Right", {2, 0, 0}, red);
    AddBox("Behind", {0, 0, 3}, red);  // sorted by distance beside the NaN one
    Frame();
    // Drawn twice, so that a warning repeated with each draw would raise the count above one.
    engine::Image image = Draw();
    image = Draw();
    EXPECT_TRUE(PixelNear(image, 58, 30, red));
    EXPECT_TRUE(PixelNear(image, 40, 30, red)) << "the box behind shows where the lost one would be";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Lost")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
}

TEST_F(ScreenshotSceneTest, CameraPosedAtNanDrawsNothingAndLightScaledToNothingKeepsItsDefault) {
    testing_support::LogCapture log;
    auto& sun = world.CreateObject("Sun");
    sun.AddComponent<engine::DirectionalLight>();
    // A scale of zero leaves no axis to normalise, so a direction taken from the matrix would
    // become NaN.
    sun.GetTransform().SetLocalScale(glm::vec3(0));
    auto& lit = world.CreateObject("Lit");
    // Left lit, unlike the materials from `Flat`, because the test is about the light reaching it.
    auto material = std::make_shared<engine::Material>();
    material->color = red;
    lit.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh(engine::PrimitiveShape::Box), material);
    Frame();
    const testing_support::Rgba litPixel = testing_support::PixelAt(Draw(), 40, 30);
    EXPECT_GT(litPixel.r, 60) << "lit by the default sun, not by a NaN direction";

    world.Find("Camera")->GetTransform().SetPosition({0, nan, -6});
    // Black and not the camera's clear colour: without a usable pose the camera contributes
    // nothing, not even its background.
    EXPECT_TRUE(PixelNear(Draw(), 40, 30, Color::Black()));
    EXPECT_TRUE(log.Contains("Camera"));
}

// Mean x of the pixels near `color`, or -1 when there are none.
float CentreX(const engine::Image& image, Color color) {
    float sum = 0;
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // A wide tolerance of 8 takes in pixels slightly off the colour. Averaging many
            // columns gives a position finer than one pixel, which the half-step check needs.
            if (PixelNear(image, x, y, color, 8)) {
                sum += float(x);
                ++count;
            }
        }
    }
    return count ? sum / float(count) : -1.0f;
}

// The real rigid body, sliding at 30 units a second: 0.6 units (about 5 pixels) a physics step.
TEST_F(ScreenshotSceneTest, RigidBodyIsDrawnBetweenItsLastTwoPhysicsStates) {
    auto& crate = world.CreateObject("Crate");
    crate.AddComponent<engine::BoxCollider>();
    auto& body = crate.AddComponent<engine::Rigidbody>();
    // Keeps the motion to the x axis, so the mean column describes all of it.
    body.SetUseGravity(false);
    world.CreateObject("Shell", &crate)
        .AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh(engine::PrimitiveShape::Box), Flat(red));
    Frame();
    crate.GetTransform().SetPosition({-2, 0, 0});
    body.SetVelocity({30, 0, 0});
    // Frames as long as one physics step. Six of them carry the crate from -2 by 6 · 0.6 units to
    // about 1.6, still well inside the view.
    for (int i = 0; i < 6; ++i) Frame(0.02f);

    // No frame runs between the three draws, so they show the same pair of physics states at its
    // start, middle and end.
    const float previous = CentreX(Draw(0.0f), red), between = CentreX(Draw(0.5f), red);
    const float current = CentreX(Draw(1.0f), red);
    // `CentreX` gives -1 when no red is found; stopping here keeps the differences below
    // meaningful.
    ASSERT_GT(previous, 0);
    // 0.6 units at 8.66 pixels a unit: about 5.2 pixels.
    EXPECT_NEAR(current - previous, 0.6f * 60.0f / (12.0f * 0.57735f), 1.0f) << "one step apart";
    EXPECT_NEAR(between, (previous + current) / 2, 0.75f);
    EXPECT_NEAR(current, 40 + crate.GetTransform().Position().x * 60.0f / (12.0f * 0.57735f), 1.0f)
        << "the whole way: where game code sees it";
}

class TestOverlay final : public engine::Component, public engine::OverlayDrawer {
public:
    TestOverlay(int order, Color color) : _order(order), _color(color) {}
    int OverlayOrder() const override { return _order; }
    void DrawOverlay(engine::QuadBatch& batch, glm::ivec2 screen) override {
        // Covers the left half only, so the right half still shows what lies beneath the overlays.
        batch.DrawQuad(engine::PixelRect{0, 0, float(screen.x) / 2, float(screen.y)}, _color);
    }

private:
    int _order;
    Color _color;
};

TEST_F(ScreenshotSceneTest, OverlaysDrawOverTheSceneInTheirOrder) {
    AddBox("Box", {0, 0, 0}, red);
    auto& ui = world.CreateObject("Interface");
    // Added in the reverse of their order, so drawing them as added would leave green on top. Blue
    // has to win: the higher order is drawn later.
    ui.AddComponent<TestOverlay>(2, Color{0, 0, 1, 1});
    ui.AddComponent<TestOverlay>(1, Color{0, 1, 0, 1});
    Frame();
    const engine::Image image = Draw();
    EXPECT_TRUE(PixelNear(image, 20, 30, Color{0, 0, 1, 1}));
    // The right half lies outside both overlays and beside the box, which ends near column 45.
    EXPECT_TRUE(PixelNear(image, 60, 30, sky));
}

class TestWorldCanvas final : public engine::Component, public engine::WorldCanvasDrawer {
public:
    bool DrawWorldCanvas(engine::QuadBatch& batch, glm::mat4& canvasToWorld) override {
        // 100 × 100 canvas pixels make a 2 × 2 square centred on the object, y up in the world.
        batch.DrawQuad(engine::PixelRect{0, 0, 100, 100}, Color{0, 1, 0, 1});
        // Read from right to left: move the canvas centre to the origin, shrink it by 0.02 and
        // flip y, then place it with the object. Canvas corner (0, 0) goes to (-50, -50) and then
        // (-1, 1), the upper left of the square.
        canvasToWorld = GetTransform().LocalToWorld() * glm::scale(glm::mat4(1.0f), {0.02f, -0.02f, 1}) *
                        glm::translate(glm::mat4(1.0f), {-50, -50, 0});
        return true;
    }
};

TEST_F(ScreenshotSceneTest, WorldCanvasIsDrawnInTheSceneBehindNearerMeshes) {
    auto& sign = world.CreateObject("Sign");
    sign.AddComponent<TestWorldCanvas>();
    Frame();
    EXPECT_TRUE(PixelNear(Draw(), 40, 30, Color{0, 1, 0, 1}));
    // At z = -2 the wall is nearer to the camera at z = -6 than the sign at 0, so it has to hide
    // the canvas, unlike an overlay, which is drawn on top.
    AddBox("Wall", {0, 0, -2}, red);
    EXPECT_TRUE(PixelNear(Draw(), 40, 30, red));
}

TEST_F(ScreenshotSceneTest, NoCameraGivesABlackFrame) {
    // From here on the fixture's `camera` pointer must not be used. The clear colour goes with the
    // camera, so the frame is black and not sky.
    world.Find("Camera")->Destroy();
    AddBox("Box", {0, 0, 0}, red);
    Frame();
    EXPECT_TRUE(PixelNear(Draw(), 40, 30, Color::Black()));
}

TEST_F(ScreenshotSceneTest, RenderWorldToPngWritesTheFrame) {
    AddBox("Box", {0, 0, 0}, red);
    Frame();
    testing_support::TempDir dir;
    const std::string path = (dir / "shot.png").string();
    std::string error;
    // Takes the world and not the fixture's renderer, so the file is checked by reading it back
    // rather than through `Draw`.
    ASSERT_TRUE(engine::RenderWorldToPng(world, frameSize, path, error)) << error;
    engine::Image image;
    ASSERT_TRUE(engine::ReadImage(path, image, error)) << error;
    ASSERT_EQ(image.width, frameSize.x);
    EXPECT_TRUE(PixelNear(image, 40, 30, red));
    EXPECT_TRUE(PixelNear(image, 2, 2, sky));
    // The folder does not exist and is not created: the call returns false and names the file in
    // `error`.
    EXPECT_FALSE(engine::RenderWorldToPng(world, frameSize, (dir / "missing" / "shot.png").string(), error));
    EXPECT_NE(error.find("shot.png"), std::string::npos) << error;
}

}  // namespace
