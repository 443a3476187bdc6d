/*
 * Checks how physics contacts and screen taps reach models as signals or popups. The collider
 * tests drop a ball and let the simulation run long enough for it to arrive, then read what the
 * host or popup received. The tap test sends pointer events through a full-screen touch area and
 * the registered camera to a clickable crate.
 */
#include <gtest/gtest.h>

#include "PresentationWorld.h"
#include "TestHost.h"
#include "core/registry/ObservableService.h"
#include "engine/physics/Collider.h"
#include "presentation/popup/ModelPopup.h"

namespace presentation_testing {
namespace {

using KelCommon::Controls::TriggerState;

// A ball dropped from 3 m through a trigger volume onto a solid floor; both report to the host.
constexpr const char* kDropPrefab = R"({"name": "Host", "components": [{"type": "TestHost"}], "children": [
  {"name": "Floor", "components": [{"type": "BoxCollider", "size": [10, 1, 10]}, {"type": "ZColliderFSM", "key": "floor"}]},
  {"name": "Gate", "transform": {"position": [0, 1.5, 0]},
   "components": [{"type": "BoxCollider", "size": [2, 0.5, 2], "isTrigger": true}, {"type": "ZColliderFSM", "key": "gate"}]},
  {"name": "Ball", "transform": {"position": [0, 3, 0]},
   "components": [{"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.25}]}]})";

TEST(ColliderEmitter, SendsEnterForATriggerEntryAndForACollisionAndNothingOnExit) {
    PresentationWorld w;
    TestHost::Register(w.world.Factory());
    w.Spawn(kDropPrefab);
    // The ball touches the gate when its centre is at 2.0 and has cleared it at 1.0, before it
    // lands on the floor with its centre at 0.75. So the gate is reported first and has already
    // been left when the floor follows. The rest of the two seconds shows that lying on the floor
    // sends nothing more.
    w.RunFor(2.0);
    const auto& triggers = w.Get<TestHost>("Host").triggers;
    ASSERT_EQ(triggers.size(), 2u) << "the gate once, the floor once; leaving the gate sends nothing";
    EXPECT_EQ(triggers[0].arg, "gate");
    EXPECT_EQ(triggers[1].arg, "floor");
    // Both reports must name the ball as the other party, not the collider that sent them.
    auto* ball = w.Object("Host/Ball").FindComponent<engine::Collider>();
    for (const auto& trigger : triggers) {
        EXPECT_EQ(trigger.state, TriggerState::Enter);
        EXPECT_EQ(trigger.other.Get(), ball);
    }
}

TEST(ColliderEmitter, APopupZoneOpensThePopupWithItsData) {
    PresentationWorld w;
    w.Spawn(R"({"name": "Scene", "children": [
      {"name": "Popup", "components": [{"type": "ModelPopup"}]},
      {"name": "Zone", "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true},
        {"type": "ZColliderPopup", "popup": {"title": "Garage", "message": "Back to the garage?", "btnYes": "Go",
                                             "showNo": true, "btnNo": "Stay"}}]},
      {"name": "Ball", "transform": {"position": [0, 3, 0]},
       "components": [{"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.25}]}]})");
    auto& popup = w.Get<Core::UI::ModelPopup>("Scene/Popup");
    // The zone's top is at y = 1 and the ball's underside starts at 2.75, a fall of 1.75 m that
    // takes about 0.6 seconds at 9.8 m/s². The popup is a sibling of the zone, so it is not found
    // by searching up the hierarchy.
    w.RunFor(1.0);
    EXPECT_TRUE(popup.Visible.Value());
    EXPECT_EQ(popup.LabelTitle.Value(), "Garage");
    EXPECT_EQ(popup.LabelNo.Value(), "Stay");
    EXPECT_TRUE(popup.LabelNoVisible.Value());
}

// A tap on the screen's centre, through the registered camera, onto a clickable crate.
TEST(TapPicking, ATapClicksTheClickableObjectUnderItAndATapOnNothingDoesNothing) {
    PresentationWorld w;
    TestHost::Register(w.world.Factory());
    w.Spawn(R"({"name": "Scene", "children": [
      {"name": "Camera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera"}, {"type": "ModelCamera"}]},
      {"name": "Touch", "components": [{"type": "Canvas"}], "children": [
        {"name": "Area", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Image", "color": [1, 1, 1, 0]}, {"type": "ServiceTouchInput"}]}]},
      {"name": "Shop", "components": [{"type": "TestHost"}], "children": [
        {"name": "Crate", "components": [{"type": "BoxCollider", "size": [2, 2, 2]}, {"type": "ZClickable", "key": "open"}]}]}]})");
    w.Frame();
    auto& shop = w.Get<TestHost>("Scene/Shop");
    // The camera stands at z = -10 and looks along +z, so the screen's centre lies over the crate
    // at the origin. The image is fully transparent but stretches over the whole canvas, so it
    // still takes the press.
    w.Pointer(engine::PointerPhase::Down, {360, 780});
    w.Pointer(engine::PointerPhase::Up, {360, 780});
    w.Frames(2);
    EXPECT_EQ(shop.received, std::vector<std::string>{"open"});
    // Near the corner the ray passes the crate, so the list must still hold the single earlier
    // click.
    w.Pointer(engine::PointerPhase::Down, {20, 20});
    w.Pointer(engine::PointerPhase::Up, {20, 20});
    w.Frames(2);
    EXPECT_EQ(shop.received.size(), 1u);
}

}  // namespace
}  // namespace presentation_testing
