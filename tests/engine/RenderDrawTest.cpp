/*
 * Draws small scenes with a real renderer and checks the pixels and counters that come back. The
 * fixture owns a window and a draw list: a test adds meshes or particles, adjusts a view if it
 * needs to, then draws and reads the frame in one call. Tests that need another graphics API or
 * sample count open their own window instead. Most geometry is placed so that the centre pixel
 * (32, 32) tells the outcome, with points near the corners showing the clear colour. The list
 * holds bare pointers, so materials and meshes must outlive the draws that use them.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderTestWindow.h"
#include "engine/render/Material.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/Texture.h"
#include "support/LogCapture.h"

namespace {

using engine::Color;
using testing_support::PixelAt;
using testing_support::PixelNear;

constexpr Color sky{0.2f, 0.4f, 0.6f, 1.0f};
constexpr Color red{0.9f, 0.1f, 0.1f, 1.0f};

// A 64 × 64 frame seen from (0, 0, -5) looking along +z, with nothing lit and no fog unless a
// test asks for it, so flat materials show their exact colour.
class RenderDrawTest : public ::testing::Test {
protected:
    engine::SceneView View() const {
        // A 60 degree view shows about 0.58 units to each side per unit of distance, so at the
        // origin, 5 units away, it reaches about 2.9 units from the centre over 32 pixels. Pixel
        // positions in the tests follow from this.
        engine::SceneView view =
            engine::MakeSceneView(glm::translate(glm::mat4(1.0f), {0, 0, -5}), 60.0f, 1.0f, 0.1f, 100.0f);
        view.clearColor = sky;
        view.fog.enabled = false;
        return view;
    }

    // The list is not cleared afterwards, so a test can change an entry and draw again; one that
    // wants a new scene clears it first.
    engine::Image Draw(const engine::SceneView& view) {
        auto& r = *gfx.renderer;
        r.BeginFrame({64, 64});
        r.DrawScene(view, list);
        r.EndFrame();
        return r.ReadFrame();
    }

    // The list keeps the material's address and not a copy, so do not pass a temporary. The mesh
    // pointer likewise relies on the shape being kept alive by something other than the handle
    // returned here.
    void Add(engine::PrimitiveShape shape, const engine::Material& material, glm::mat4 model,
             float morph = 0) {
        list.meshes.push_back({engine::PrimitiveMesh(shape).get(), &material, model, morph});
    }

    // Must be checked for a renderer before drawing, because Draw dereferences it without a test.
    testing_support::RenderTestWindow gfx;
    engine::DrawList list;
};

engine::Material Flat(Color color) {
    engine::Material m;
    m.color = color;
    m.unlit = true;
    return m;
}

TEST_F(RenderDrawTest, MeshColourWhereItStandsAndClearColourElsewhere) {
    ASSERT_TRUE(gfx.renderer);
    const engine::Material material = Flat(red);
    // Two units across, the box has its front face 4 units away and covers about 14 pixels to each
    // side of the centre: roughly 18 to 46. Pixels 2 and 61 are well clear of it.
    Add(engine::PrimitiveShape::Box, material, glm::scale(glm::mat4(1.0f), glm::vec3(2)));
    const engine::Image image = Draw(View());
    ASSERT_EQ(image.width, 64);
    EXPECT_TRUE(PixelNear(image, 32, 32, red));
    EXPECT_TRUE(PixelNear(image, 2, 2, sky));
    EXPECT_TRUE(PixelNear(image, 61, 61, sky));
}

// One-sided surfaces show their front only; a wrong winding would show the back instead.
TEST_F(RenderDrawTest, PlaneShowsItsFrontAndHidesItsBack) {
    ASSERT_TRUE(gfx.renderer);
    const engine::Material material = Flat(red);
    // Turning by -90 degrees about x takes +y to -z, towards the camera, so the plane's upper side
    // faces the viewer. The +90 degree turn below takes +y to +z and shows the underside.
    const glm::mat4 facingCamera = glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), {1, 0, 0});
    Add(engine::PrimitiveShape::Plane, material, glm::scale(facingCamera, glm::vec3(3)));
    EXPECT_TRUE(PixelNear(Draw(View()), 32, 32, red));

    list.meshes[0].model =
        glm::scale(glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {1, 0, 0}), glm::vec3(3));
    EXPECT_TRUE(PixelNear(Draw(View()), 32, 32, sky));
}

TEST_F(RenderDrawTest, NearerMeshHidesFartherOneWhateverTheOrder) {
    ASSERT_TRUE(gfx.renderer);
    const engine::Material near = Flat(red), far = Flat(Color{0.1f, 0.9f, 0.1f, 1});
    Add(engine::PrimitiveShape::Box, far, glm::translate(glm::mat4(1.0f), {0, 0, 2}));
    Add(engine::PrimitiveShape::Box, near, glm::mat4(1.0f));
    EXPECT_TRUE(PixelNear(Draw(View()), 32, 32, red));
    // The same two boxes are now submitted nearest first. Their front faces are 4.5 and 6.5 units
    // away, so depth has to decide in both orders.
    std::swap(list.meshes[0], list.meshes[1]);
    EXPECT_TRUE(PixelNear(Draw(View()), 32, 32, red));
}

TEST_F(RenderDrawTest, FaceTowardsTheLightIsBrighterThanFaceAway) {
    ASSERT_TRUE(gfx.renderer);
    engine::Material grey;
    grey.color = {0.6f, 0.6f, 0.6f, 1};
    Add(engine::PrimitiveShape::Box, grey, glm::scale(glm::mat4(1.0f), glm::vec3(2)));
    engine::SceneView view = View();
    // The direction is the way the light travels, not where it comes from: +z runs from the camera
    // into the scene.
    view.light.direction = {0, 0, 1};  // shining on the face the camera sees
    const int lit = PixelAt(Draw(view), 32, 32).r;
    view.light.direction = {0, 0, -1};  // from behind the box
    const int shadowed = PixelAt(Draw(view), 32, 32).r;
    // Red is compared as a byte from 0 to 255. The margin of 60 rules out a difference that is
    // mere rounding.
    EXPECT_GT(lit, shadowed + 60);
    EXPECT_GT(shadowed, 40) << "the ambient term keeps faces away from the light readable";
}

TEST_F(RenderDrawTest, FogTurnsFarSurfacesToTheFogColour) {
    ASSERT_TRUE(gfx.renderer);
    const engine::Material material = Flat(red);
    Add(engine::PrimitiveShape::Box, material, glm::scale(glm::mat4(1.0f), glm::vec3(2)));
    engine::SceneView view = View();
    // The last two numbers are where fog starts and where it is complete. The box's face is 4
    // units away, past the end at 3, so it is all fog; with the 20 to 40 range below it lies
    // before the start and keeps its own colour.
    view.fog = {true, Color{1, 1, 1, 1}, 1.0f, 3.0f};
    EXPECT_TRUE(PixelNear(Draw(view), 32, 32, Color{1, 1, 1, 1}));
    view.fog = {true, Color{1, 1, 1, 1}, 20.0f, 40.0f};
    EXPECT_TRUE(PixelNear(Draw(view), 32, 32, red));
}

TEST_F(RenderDrawTest, TransparentMaterialBlendsOverWhatIsBehind) {
    ASSERT_TRUE(gfx.renderer);
    engine::Material glass = Flat(Color{1, 1, 1, 0.5f});
    glass.transparent = true;
    const engine::Material wall = Flat(Color{0, 0, 0, 1});
    // The glass is added before the wall behind it, so blending in list order would find only the
    // clear colour there. The wall has to be drawn first for the blend to be right.
    Add(engine::PrimitiveShape::Box, glass, glm::mat4(1.0f));
    Add(engine::PrimitiveShape::Box, wall,
        glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, 3}), glm::vec3(4)));
    const auto p = PixelAt(Draw(View()), 32, 32);
    // Half of white over black is 0.5 * 255, about 128; the sky showing through instead would give
    // a brighter value.
    EXPECT_NEAR(p.r, 128, 3);
    EXPECT_NEAR(p.g, 128, 3);
}

TEST_F(RenderDrawTest, MorphWeightMovesTheSurface) {
    ASSERT_TRUE(gfx.renderer);
    engine::MeshData data = engine::MakePlane();
    // One entry per vertex, all equal, so the whole surface moves as one. As an offset, 5 units
    // doubled by the model's scale is 10 units sideways, far beyond the 2.9 that the view reaches
    // at this distance.
    data.morphPositions.assign(data.positions.size(), glm::vec3(5, 0, 0));
    data.morphNormals.assign(data.positions.size(), glm::vec3(0));
    const engine::Mesh mesh("shifted", std::move(data));
    const engine::Material material = Flat(red);
    const glm::mat4 facingCamera =
        glm::scale(glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), {1, 0, 0}), glm::vec3(2));
    list.meshes.push_back({&mesh, &material, facingCamera, 0.0f});
    EXPECT_TRUE(PixelNear(Draw(View()), 32, 32, red));
    // Weight 0 left the plane in place; weight 1 applies the morph in full, and the centre shows
    // the sky.
    list.meshes[0].morphWeight = 1.0f;
    EXPECT_TRUE(PixelNear(Draw(View()), 32, 32, sky));
}

TEST_F(RenderDrawTest, TextureOffsetShiftsTheImage) {
    ASSERT_TRUE(gfx.renderer);
    // Left half red, right half green; nearest filtering keeps the halves exact.
    std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255};
    auto texture = std::make_shared<engine::Texture>(2, 1, engine::TextureFormat::Rgba8, pixels,
                                                     engine::TextureFilter::Nearest);
    engine::Material material = Flat(Color::White());
    material.texture = texture;
    const glm::mat4 facingCamera =
        glm::scale(glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), {1, 0, 0}), glm::vec3(3));
    Add(engine::PrimitiveShape::Plane, material, facingCamera);
    const engine::Image plain = Draw(View());
    const auto leftBefore = PixelAt(plain, 26, 32), rightBefore = PixelAt(plain, 38, 32);
    // The material is read again at the next draw through the pointer in the list. Half the width
    // is one of the two texels, so the halves trade places, and on one side the lookup passes the
    // texture's edge and has to wrap round.
    material.textureOffset = {0.5f, 0};
    const engine::Image shifted = Draw(View());
    const auto leftAfter = PixelAt(shifted, 26, 32), rightAfter = PixelAt(shifted, 38, 32);
    // Red is 255 in one half and 0 in the other, so this channel is enough to tell them apart. The
    // first check makes sure the two sample points really lie in different halves.
    EXPECT_NE(leftBefore.r, rightBefore.r);
    EXPECT_EQ(leftAfter.r, rightBefore.r);
    EXPECT_EQ(rightAfter.r, leftBefore.r);
}

// Binds and per-mesh values already in place are not made again, and a texture first seen in
// the middle of the frame (its copy made then, binding it behind the renderer's back) does not
// leave the meshes after it with the wrong one.
TEST_F(RenderDrawTest, NeighboursSharingStateAreNotBoundAgainAndAFreshTextureMidFrameStaysRight) {
    ASSERT_TRUE(gfx.renderer);
    const engine::Material material = Flat(red);
    // Depth grows with x, so boxes that overlap on screen do not share a front plane, and left to
    // right is also near to far.
    const auto boxAt = [](float x) {
        return glm::scale(glm::translate(glm::mat4(1.0f), {x, 0, 0.1f * x}), glm::vec3(0.6f));
    };
    Add(engine::PrimitiveShape::Box, material, boxAt(0));
    Draw(View());
    // The count for a single box is the baseline. Stats are read after each draw and describe that
    // frame, so the ten box frame can be compared with it directly.
    const int oneBox = gfx.renderer->Stats().stateChanges;
    // The last box is centred at x = 1.8 and ends at 2.1, still inside the view, so none is culled
    // and ten draw calls are expected.
    for (int i = 1; i < 10; ++i) Add(engine::PrimitiveShape::Box, material, boxAt(0.2f * float(i)));
    Draw(View());
    EXPECT_EQ(gfx.renderer->Stats().drawCalls, 10);
    EXPECT_EQ(gfx.renderer->Stats().stateChanges, oneBox) << "ten boxes of one material bind what one does";

    list.meshes.clear();
    const std::vector<uint8_t> greenPixels = {0, 255, 0, 255};
    auto texture = std::make_shared<engine::Texture>(1, 1, engine::TextureFormat::Rgba8, greenPixels,
                                                     engine::TextureFilter::Nearest);
    engine::Material textured = Flat(Color::White());
    textured.texture = texture;
    // Being a separate object, it cannot be matched with the first material by address, and it has
    // no texture. If the green texture stayed bound from the box before, this box would not come
    // out red.
    const engine::Material sameRed = Flat(red);  // another material of the same colour
    const Color blue{0.1f, 0.2f, 0.9f, 1.0f};
    const engine::Material other = Flat(blue);
    Add(engine::PrimitiveShape::Box, material, boxAt(-1.8f));
    Add(engine::PrimitiveShape::Box, textured, boxAt(-0.6f));
    Add(engine::PrimitiveShape::Box, sameRed, boxAt(0.6f));
    Add(engine::PrimitiveShape::Sphere, other, boxAt(1.8f));
    const engine::Image image = Draw(View());
    const Color green{0, 1, 0, 1};
    // A box at x = 0.6 and about 5 units away lands some 6 pixels from the centre, and one at 1.8
    // about 19, hence the four sample columns.
    EXPECT_TRUE(PixelNear(image, 32 - 19, 32, red));
    EXPECT_TRUE(PixelNear(image, 32 - 6, 32, green));
    EXPECT_TRUE(PixelNear(image, 32 + 6, 32, red));
    EXPECT_TRUE(PixelNear(image, 32 + 19, 32, blue));
}

TEST_F(RenderDrawTest, ParticlesDrawAsDiscsFacingTheCamera) {
    ASSERT_TRUE(gfx.renderer);
    const Color spark{1.0f, 0.8f, 0.1f, 1.0f};
    const glm::vec3 corners[4] = {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Four vertices in a row make one quad, 2 units across, and the texture coordinates run from 0
    // to 1 over it. At 5 units it reaches about 11 pixels from the centre, so a point 10 across
    // and 10 down is inside the quad but about 14 from the middle, outside the disc.
    for (int i = 0; i < 4; ++i) list.particles.push_back({corners[i], uvs[i], spark});
    const engine::Image image = Draw(View());
    EXPECT_TRUE(PixelNear(image, 32, 32, spark));
    // The quad's corner lies outside the disc.
    EXPECT_TRUE(PixelNear(image, 32 - 10, 32 - 10, sky, 6));
    EXPECT_EQ(gfx.renderer->Stats().particleQuads, 1);
}

TEST_F(RenderDrawTest, MeshesOutsideTheViewAreCulledNotDrawn) {
    ASSERT_TRUE(gfx.renderer);
    const engine::Material material = Flat(red);
    Add(engine::PrimitiveShape::Box, material, glm::translate(glm::mat4(1.0f), {0, 0, -20}));  // behind
    Add(engine::PrimitiveShape::Box, material, glm::translate(glm::mat4(1.0f), {40, 0, 0}));   // aside
    Add(engine::PrimitiveShape::Box, material, glm::mat4(1.0f));
    Draw(View());
    // The third box, at the origin, guards against a test that passes because everything is
    // culled.
    EXPECT_EQ(gfx.renderer->Stats().meshesCulled, 2);
    EXPECT_EQ(gfx.renderer->Stats().meshesDrawn, 1);
}

// Past the fog's end a mesh is the fog's colour and nothing else: left out where the frame is
// cleared to that colour (no pixel changes), drawn where the clear colour differs, and drawn when
// any part of it is nearer than the end.
TEST_F(RenderDrawTest, MeshesWhollyPastTheFogAreLeftOutOnlyWhereNoPixelChanges) {
    ASSERT_TRUE(gfx.renderer);
    const engine::Material material = Flat(red);
    const Color fog{0.7f, 0.8f, 0.9f, 1};
    // Fog ends at 12. A centre at z = 20 is 25 units away and the whole box lies past the end, so
    // the clear colour decides. At z = 9.5 the centre is 14.5 away, also past the end, yet the
    // mesh must still be drawn.
    const struct {
        float z;  // the box's centre: 1 across, 5 + z from the camera
        Color clear;
        int drawn;
    } cases[] = {{20.0f, fog, 0}, {20.0f, sky, 1}, {9.5f, fog, 1}};
    for (const auto& c : cases) {
        list.meshes.clear();
        Add(engine::PrimitiveShape::Box, material,
            glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, c.z}), glm::vec3(4)));
        engine::SceneView view = View();
        view.fog = {true, fog, 2.0f, 12.0f};
        view.clearColor = c.clear;
        const engine::Image image = Draw(view);
        EXPECT_EQ(gfx.renderer->Stats().meshesDrawn, c.drawn) << c.z;
        // At 20 the pixel must be the fog's colour whether the box was drawn or left out; this is
        // what makes leaving it out invisible.
        if (c.z > 15) {
            EXPECT_TRUE(PixelNear(image, 32, 32, fog)) << c.z;
        }
    }
}

// A mesh built in code whose arrays disagree would be read past their ends by the upload.
TEST_F(RenderDrawTest, MeshWhoseArraysDisagreeDrawsNothingAndSaysSoOnce) {
    testing_support::LogCapture log;
    engine::MeshData data = engine::MakeBox();
    data.normals.resize(3);
    const engine::Mesh broken("half a box", std::move(data));
    const engine::Material brokenPaint = Flat(Color{0.1f, 0.9f, 0.1f, 1});
    list.meshes.push_back({&broken, &brokenPaint, glm::scale(glm::mat4(1.0f), glm::vec3(2)), 0});
    const engine::Material material = Flat(red);
    // Set to the right and farther back, this box spans about columns 38 to 46. The centre is left
    // to the broken mesh alone, so sky there proves that it drew nothing.
    Add(engine::PrimitiveShape::Box, material, glm::translate(glm::mat4(1.0f), {1.2f, 0, 2}));
    // Drawn twice so that the count below shows the error is logged once per mesh and not once per
    // frame.
    Draw(View());
    const engine::Image image = Draw(View());
    EXPECT_TRUE(PixelNear(image, 32, 32, sky));
    EXPECT_TRUE(PixelNear(image, 44, 32, red)) << "the rest of the frame is drawn";
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "Mesh \"half a box\" cannot be drawn: normals do not match the vertices"),
              1);
}

TEST(RenderEsTest, ShadersBuildAndDrawOnOpenGlEs) {
    // Opens its own window because the fixture's window is made without asking for this API.
    testing_support::RenderTestWindow gfx(engine::GraphicsApi::Es);
    ASSERT_TRUE(gfx.renderer);
    ASSERT_TRUE(gfx.window->IsEs()) << gfx.window->RendererName();
    engine::DrawList list;
    const engine::Material material = Flat(red);
    list.meshes.push_back({engine::PrimitiveMesh(engine::PrimitiveShape::Sphere).get(), &material,
                           glm::scale(glm::mat4(1.0f), glm::vec3(2)), 0});
    engine::SceneView view =
        engine::MakeSceneView(glm::translate(glm::mat4(1.0f), {0, 0, -5}), 60.0f, 1.0f, 0.1f, 100.0f);
    view.clearColor = sky;
    gfx.renderer->BeginFrame({64, 64});
    gfx.renderer->DrawScene(view, list);
    gfx.renderer->EndFrame();
    const engine::Image image = gfx.renderer->ReadFrame();
    EXPECT_TRUE(PixelNear(image, 32, 32, red));
    EXPECT_TRUE(PixelNear(image, 1, 1, sky));
}

TEST_F(RenderDrawTest, FrameTooLargeForTheDriverIsRefusedOnceAndAnEmptyOneDrawsAPixel) {
    testing_support::LogCapture log;
    auto& r = *gfx.renderer;
    // 1 << 20 is 1048576, the width named in the log message. After a refusal there is no frame to
    // read, so ReadFrame gives an empty image.
    EXPECT_FALSE(r.BeginFrame({1 << 20, 8}));
    EXPECT_FALSE(r.BeginFrame({1 << 20, 8}));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1) << "the window asks every frame; said once";
    EXPECT_TRUE(log.Contains("Cannot draw a frame of 1048576x8"));
    EXPECT_TRUE(r.ReadFrame().rgba.empty());

    // Sizes below one are raised to one on each axis, so zero and negative sizes both give a 1x1
    // frame and not an error.
    EXPECT_TRUE(r.BeginFrame({0, -3}));  // a minimised window
    EXPECT_EQ(r.FrameSize(), glm::ivec2(1, 1));
    const engine::Material material = Flat(red);
    Add(engine::PrimitiveShape::Box, material, glm::scale(glm::mat4(1.0f), glm::vec3(2)));
    EXPECT_TRUE(PixelNear(Draw(View()), 32, 32, red)) << "an ordinary frame draws again";
}

// The window's own back buffer takes a frame of its size at one sample; any other frame goes
// offscreen. Either way the picture is the same, the lit, fogged, shadowed mesh included.
TEST_F(RenderDrawTest, AFrameOfTheWindowsSizeGoesStraightIntoItWithTheSamePicture) {
    ASSERT_TRUE(gfx.renderer);
    auto& r = *gfx.renderer;
    engine::Material lit;
    lit.color = red;
    Add(engine::PrimitiveShape::Box, lit,
        glm::rotate(glm::scale(glm::mat4(1.0f), glm::vec3(2)), 0.6f, {1, 1, 0}));
    Add(engine::PrimitiveShape::Plane, lit,
        glm::scale(glm::translate(glm::mat4(1.0f), {0, -1.5f, 0}), {9, 1, 9}));
    engine::SceneView view = View();
    view.fog = {true, Color{0.7f, 0.8f, 0.9f, 1}, 3.0f, 9.0f};
    const glm::ivec2 window = gfx.window->DrawableSize();
    ASSERT_EQ(window, glm::ivec2(64, 64));
    // The second size is the window's, and it decides the path: an exact match with the 64x64
    // frame draws into the window, while {0, 0} or 65x64 goes offscreen.
    const auto frame = [&](glm::ivec2 windowSize) {
        EXPECT_TRUE(r.BeginFrame({64, 64}, windowSize));
        r.DrawScene(view, list);
        r.EndFrame();
        return r.ReadFrame();
    };
    const engine::Image offscreen = frame({0, 0});
    EXPECT_FALSE(r.FrameInWindow());
    const engine::Image inWindow = frame(window);
    EXPECT_TRUE(r.FrameInWindow());
    // Compares all bytes with no tolerance, so the two paths must agree on orientation and
    // rounding as well as on colour.
    EXPECT_EQ(inWindow.rgba, offscreen.rgba);
    EXPECT_TRUE(PixelNear(inWindow, 1, 1, sky));
    frame({65, 64});
    EXPECT_FALSE(r.FrameInWindow()) << "a window of another size is shown the frame scaled";
    EXPECT_EQ(frame(window).rgba, offscreen.rgba) << "and back into the window";
    r.SetSamples(4);
    // The multisampled picture may differ at edges, so it is only required to be there, not to
    // equal the earlier one.
    EXPECT_NE(frame(window).rgba, std::vector<uint8_t>{});
    EXPECT_FALSE(r.FrameInWindow()) << "samples are drawn offscreen and resolved";
}

struct SampleCase {
    int samples;
    glm::ivec2 size;  // odd sizes too: rows are not padded
};

// Takes no fixture window, because the sample count is given when the window is made and differs
// from case to case.
class RenderMsaaTest : public ::testing::TestWithParam<SampleCase> {};

// More samples than the driver offers are brought down to what it has, not refused.
TEST_P(RenderMsaaTest, MultisampledFrameResolvesToTheSamePicture) {
    const glm::ivec2 size = GetParam().size;
    testing_support::RenderTestWindow gfx(engine::GraphicsApi::Auto, GetParam().samples);
    ASSERT_TRUE(gfx.renderer);
    engine::DrawList list;
    const engine::Material material = Flat(red);
    list.meshes.push_back({engine::PrimitiveMesh(engine::PrimitiveShape::Box).get(), &material,
                           glm::scale(glm::mat4(1.0f), glm::vec3(2)), 0});
    engine::SceneView view =
        engine::MakeSceneView(glm::translate(glm::mat4(1.0f), {0, 0, -5}), 60.0f, 1.0f, 0.1f, 100.0f);
    view.clearColor = sky;
    // The view was built for a square frame. The vertical angle stays at 60 degrees and the aspect
    // follows the size, about 1.7 for 63x37, so the box stays square on screen.
    view.projection = glm::perspectiveLH_NO(glm::radians(60.0f), float(size.x) / float(size.y), 0.1f, 100.0f);
    ASSERT_TRUE(gfx.renderer->BeginFrame(size));
    gfx.renderer->DrawScene(view, list);
    gfx.renderer->EndFrame();
    const engine::Image image = gfx.renderer->ReadFrame();
    ASSERT_EQ(image.width, size.x);
    ASSERT_EQ(image.height, size.y);
    EXPECT_TRUE(PixelNear(image, size.x / 2, size.y / 2, red));
    EXPECT_TRUE(PixelNear(image, 1, 1, sky));
    // The last pixel of the last row would be wrong if rows were read back with a different length
    // than the image's width.
    EXPECT_TRUE(PixelNear(image, size.x - 1, size.y - 1, sky));
}

INSTANTIATE_TEST_SUITE_P(Samples, RenderMsaaTest,
                         ::testing::Values(SampleCase{1, {63, 37}}, SampleCase{4, {64, 64}},
                                           SampleCase{4, {65, 33}}, SampleCase{64, {64, 64}}));

}  // namespace
