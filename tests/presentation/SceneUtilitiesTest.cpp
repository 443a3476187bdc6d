/*
 * Runs small scene helpers inside a full test world and checks what they do to the engine's
 * components. The binder tests place a view under a TestHost, change the host's observables and
 * look at the audio source or particles that follow them. The others feed in frame times, key
 * presses or pointer drags and compare colours, materials, transforms and scroll positions with
 * values worked out by hand. Time comes from the manual clock, so durations are counted in frames
 * and do not depend on the machine.
 */
#include <gtest/gtest.h>

#include "PresentationWorld.h"
#include "TestHost.h"
#include "core/registry/ObservableService.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/KeyCodes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "presentation/camera/ZTransparentable.h"
#include "presentation/controls/InputService.h"
#include "presentation/scene/ZFpsCounter.h"
#include "presentation/scene/ZLinkSceneObject.h"

namespace presentation_testing {
namespace {

// TestHost is registered before anything is spawned because the prefab texts name it as a
// component type.
struct UtilityFixture : ::testing::Test {
    UtilityFixture() { TestHost::Register(w.world.Factory()); }
    TestHost& Host() { return w.Get<TestHost>("Host"); }
    // Takes the view's components as JSON objects separated by commas and pastes them into its
    // array. The frame at the end gives the binders a chance to connect before the test looks at
    // them.
    void SpawnBound(const std::string& components) {
        w.Spawn(R"({"name": "Host", "components": [{"type": "TestHost"}],
                    "children": [{"name": "View", "components": [)" +
                components + "]}]}");
        w.Frame();
    }
    PresentationWorld w;
};

TEST_F(UtilityFixture, AudioIsHeardWhileTheValueDiffersFromInvert) {
    for (const bool invert : {false, true}) {
        // Each case has a world of its own, so "Host/Music" cannot find the objects of the
        // previous case.
        PresentationWorld world;
        TestHost::Register(world.world.Factory());
        world.Spawn(R"({"name": "Host", "components": [{"type": "TestHost"}], "children": [{"name": "Music",
            "components": [{"type": "AudioSource", "clip": "music"}, {"type": "ZBindAudioSourceMute", "key": "Flag", "invert": )" +
                    std::string(invert ? "true" : "false") + "}]}]}");
        world.Frame();
        auto& source = world.Get<engine::AudioSource>("Host/Music");
        auto& host = world.Get<TestHost>("Host");
        host.Flag.SetValue(true);
        // The source is muted exactly when the flag equals invert: with invert false, a true flag
        // is heard and a false one is silent.
        EXPECT_EQ(source.Mute(), invert) << "invert " << invert;
        host.Flag.SetValue(false);
        EXPECT_EQ(source.Mute(), !invert) << "invert " << invert;
    }
}

TEST_F(UtilityFixture, AParticleBinderStartsFromItsDefaultAndFollowsFromTheNextChange) {
    SpawnBound(R"({"type": "ParticleSystem", "playOnAwake": false, "looping": true},
                  {"type": "ZBindParticleActive", "key": "Flag", "def": true})");
    auto& particles = w.Get<engine::ParticleSystem>("Host/View");
    EXPECT_TRUE(particles.IsPlaying()) << "def, though the value is false";
    // The flag is already false, so this also expects an assignment of an equal value to reach the
    // binder.
    Host().Flag.SetValue(false);
    EXPECT_FALSE(particles.IsPlaying());
    Host().Flag.SetValue(true);
    EXPECT_TRUE(particles.IsPlaying());
}

TEST_F(UtilityFixture, ALinkHandsItsObjectToTheHostAndRemovesItself) {
    SpawnBound(R"({"type": "ZLinkSceneObject", "key": "Link"})");
    EXPECT_EQ(Host().Link.Value().Get(), &w.Object("Host/View"));
    w.Frame();
    // Only the link component is gone; its object stays in the scene, as the lookup by path still
    // requires.
    EXPECT_EQ(w.Object("Host/View").FindComponent<KelCommon::Utils::ZLinkSceneObject>(), nullptr);
}

TEST_F(UtilityFixture, TheFrameCounterBlendsFromRedAtThirtyToGreenAtSixty) {
    w.Spawn(R"({"name": "Fps", "components": [{"type": "ZFpsCounter"}]})");
    auto& counter = w.Get<KelCommon::Utils::ZFpsCounter>("Fps");
    const struct {
        double dt;
        // 45 frames a second lies halfway, (45 - 30) / (60 - 30) = 0.5, so red and green are
        // equal. The rates 20 and 120 fall outside the range and must stop at pure red and pure
        // green.
        engine::Color color;
    } cases[] = {{1.0 / 45.0, {0.5f, 0.5f, 0.0f, 1.0f}},
                 {1.0 / 20.0, {1.0f, 0.0f, 0.0f, 1.0f}},
                 {1.0 / 120.0, {0.0f, 1.0f, 0.0f, 1.0f}}};
    for (const auto& c : cases) {
        // The colour has to follow a new frame rate within two frames, so long averaging would
        // fail here.
        w.Frames(2, c.dt);
        const engine::Color shown = counter.LabelColor();
        EXPECT_NEAR(shown.r, c.color.r, 0.02f) << 1.0 / c.dt;
        EXPECT_NEAR(shown.g, c.color.g, 0.02f) << 1.0 / c.dt;
        EXPECT_EQ(shown.b, 0.0f);
    }
    EXPECT_EQ(counter._rect, glm::vec4(16, 96, 64, 64));
}

TEST_F(UtilityFixture, AFadedMeshReturnsToItsOwnMaterialAboutTwoSecondsLater) {
    SpawnBound(R"({"type": "MeshRenderer", "mesh": "Box", "color": "#3366CC"},
                  {"type": "ZTransparentable", "transpMat": {"color": "#FFFFFF", "transparent": true}})");
    auto& renderer = w.Get<engine::MeshRenderer>("Host/View");
    auto& fading = w.Get<Core::View::ZTransparentable>("Host/View");
    // Kept to compare pointers at the end: the mesh must get this same material back, not an equal
    // copy.
    const auto own = renderer.SharedMaterial();
    fading.SetTransparent();
    EXPECT_TRUE(renderer.SharedMaterial()->transparent);
    EXPECT_NEAR(renderer.SharedMaterial()->color.a, 0.1f, 1e-6f);
    // The see-through material is given as white, so a matching blue shows that the mesh's colour
    // was carried over.
    EXPECT_NEAR(renderer.SharedMaterial()->color.b, own->color.b, 1e-6f) << "its own colour, see-through";
    int frames = 0;
    // The limit of 600 frames, ten seconds at 60 a second, turns a fade that never ends into a
    // failure instead of a hang.
    while (!fading.idle && frames < 600) {
        w.Frame();
        ++frames;
    }
    // Accepts roughly 126 to 138 frames, which is 2.1 to 2.3 seconds.
    EXPECT_NEAR(frames / 60.0, 2.2, 0.1);
    EXPECT_EQ(renderer.SharedMaterial(), own);
}

TEST_F(UtilityFixture, KeyPressesReachTheListenersInTheOrderOfTheWatchedKeys) {
    w.Spawn(R"({"name": "Keys", "components": [{"type": "InputService", "usedKeys": ["Escape", "Space"]}]})");
    auto* service = KelCommon::Core::ObservableService<KelCommon::Controls::IInput>::Instance();
    ASSERT_NE(service, nullptr);
    std::vector<int32_t> heard;
    service->Listeners().Add([&](int32_t key) { heard.push_back(key); });
    const engine::KeyCode space = *engine::KeyFromName("Space");
    const engine::KeyCode escape = *engine::KeyFromName("Escape");
    // Space is pressed first although Escape comes first in usedKeys, so the expected order can
    // only come from that list. A is not listed and must not be heard.
    w.input->InjectKey(space, true);
    w.input->InjectKey(escape, true);
    w.input->InjectKey(*engine::KeyFromName("A"), true);
    w.Frame();
    w.Frame();  // held, not pressed again
    EXPECT_EQ(heard, (std::vector<int32_t>{escape, space}));
}

TEST_F(UtilityFixture, ACanvasAboveAStationFacesAwayFromTheCameraAtAConstantSize) {
    w.Spawn(R"({"name": "Scene", "children": [
        {"name": "Camera", "transform": {"position": [0, 5, -10]}, "components": [{"type": "Camera"}, {"type": "ModelCamera"}]},
        {"name": "Station", "transform": {"position": [4, 0, 0], "scale": 4}, "children": [
          {"name": "Label", "components": [{"type": "RotateCanvas"}]}]}]})");
    w.Frames(2);
    const engine::Transform& label = w.Object("Scene/Station/Label").GetTransform();
    // The direction from the camera to the label; a dot product of 1 with the label's forward
    // means both point the same way.
    const glm::vec3 away = glm::normalize(label.Position() - glm::vec3(0, 5, -10));
    EXPECT_NEAR(glm::dot(label.Forward(), away), 1.0f, 1e-4f);
    // The station is scaled by 4, so a world scale of 0.02 needs a local scale of 0.02 / 4 =
    // 0.005.
    EXPECT_NEAR(label.LossyScale().x, 0.02f, 1e-6f);
}

// A 400 × 400 viewport in the middle of the screen holding a 400 × 1000 list, tops aligned.
struct ScrollFixture : ::testing::Test {
    // Anchors and pivot lie on the top edge, so anchoredPosition.y is 0 with the tops aligned and
    // 1000 - 400 = 600 when the bottom edges meet.
    ScrollFixture() {
        w.Spawn(R"({"name": "UI", "components": [{"type": "Canvas"}], "children": [
          {"name": "Viewport", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]}], "children": [
            {"name": "List", "components": [
              {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": [400, 1000]},
              {"type": "Image"}, {"type": "NScrollRect", "vertical": true, "inertia": true}]}]}]})");
        w.Frame();
        list = &w.Get<engine::RectTransform>("UI/Viewport/List");
    }
    PresentationWorld w;
    engine::RectTransform* list;
};

TEST_F(ScrollFixture, ContentDraggedBelowTheTopSnapsBackInATenthOfASecond) {
    w.Drag({360, 780}, {360, 730});
    EXPECT_NEAR(list->anchoredPosition.y, -50.0f, 1e-3f) << "dragged 50 units down";
    // After 0.05 s the list must be on its way but not home; the next 0.07 s takes it past the
    // tenth of a second.
    w.RunFor(0.05);
    EXPECT_GT(list->anchoredPosition.y, -50.0f);
    EXPECT_LT(list->anchoredPosition.y, 0.0f);
    w.RunFor(0.07);
    EXPECT_NEAR(list->anchoredPosition.y, 0.0f, 1e-3f);
}

TEST_F(ScrollFixture, ReleasedInsideTheBoundsItGlidesOnAndThenChecksTheEdges) {
    const struct {
        float start;
        float end;
        // The drag adds 60 and the glide about 310. From 200 that ends near 570, inside the limit
        // of 600; from 250 it would reach about 620, so the list has to return to 600.
        const char* what;
    } cases[] = {{200.0f, 260.0f + 310.0f, "glides about 300 units and stays inside"},
                 {250.0f, 600.0f, "glides past the bottom edge and snaps back to it"}};
    for (const auto& c : cases) {
        list->anchoredPosition.y = c.start;
        w.Drag({360, 780}, {360, 840}, 3);  // the last step moves 20 units up
        // Drag runs one more frame after lifting the pointer, and the glide already moves in it:
        // 200 + 60 + 20 = 280 in the first case.
        EXPECT_NEAR(list->anchoredPosition.y, c.start + 60.0f + 20.0f, 1e-3f)
            << "the glide's first step, 20 × (1 − 0)";
        w.RunFor(0.25);
        EXPECT_GT(list->anchoredPosition.y, c.start + 200.0f) << c.what;
        w.RunFor(0.6);
        EXPECT_NEAR(list->anchoredPosition.y, c.end, 12.0f) << c.what;
        // Lets the movement run out, so the next case starts from rest and the last one can be
        // compared with 600 exactly.
        w.RunFor(0.2);
    }
    EXPECT_FLOAT_EQ(list->anchoredPosition.y, 600.0f);
}

}  // namespace
}  // namespace presentation_testing
