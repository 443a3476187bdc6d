/*
 * Checks how view binders find a property on a model above them in the scene and follow it. A
 * typical test spawns a small prefab, runs a frame so that the binders look up their host and
 * apply the current value, then writes to the observable and inspects the view. That first frame
 * matters, because until then nothing has been applied. Failed lookups are checked through the
 * captured log together with the unchanged view.
 */
#include <gtest/gtest.h>

#include "PresentationWorld.h"
#include "TestHost.h"
#include "presentation/binders/AnimatorBinders.h"
#include "presentation/binders/ObjectBinders.h"
#include "presentation/popup/ModelPopup.h"

namespace presentation_testing {
namespace {

using Core::UI::ModelPopup;
using Core::UI::PopupData;

// A popup whose title object is bound two levels below the model.
constexpr const char* kPopupPrefab = R"({
  "name": "Popup",
  "components": [{"type": "ModelPopup"}],
  "children": [{"name": "Window", "children": [
    {"name": "Title", "components": [{"type": "ZBindActive", "key": "Visible"}]},
    {"name": "Hint", "components": [{"type": "ZBindActive", "key": "Visible", "invert": true}]}
  ]}]
})";

TEST(BinderLookup, FindsItsHostTwoLevelsUpAndFollowsEveryWrite) {
    PresentationWorld w;
    w.Spawn(kPopupPrefab);
    auto& popup = w.Get<ModelPopup>("Popup");
    auto& title = w.Object("Popup/Window/Title");
    auto& hint = w.Object("Popup/Window/Hint");
    EXPECT_TRUE(title.IsActiveSelf()) << "nothing is applied before the first frame";

    w.Frame();
    EXPECT_FALSE(title.IsActiveSelf()) << "the first frame shows the current value";
    EXPECT_TRUE(hint.IsActiveSelf()) << "invert shows while false";

    popup.ShowPopup(PopupData(nullptr, "Title", "Message", "OK"));
    EXPECT_TRUE(title.IsActiveSelf()) << "applied synchronously inside the write";
    EXPECT_FALSE(hint.IsActiveSelf());
    popup.HidePopup();
    EXPECT_FALSE(title.IsActiveSelf());
    // Two equal writes in a row are undone by a single false: the binder follows the latest value
    // and does not count how often the popup was shown.
    popup.Visible.SetValue(true);
    popup.Visible.SetValue(true);
    EXPECT_TRUE(title.IsActiveSelf());
    popup.Visible.SetValue(false);
    EXPECT_TRUE(hint.IsActiveSelf());
}

TEST(BinderLookup, AHiddenBinderStillReceivesTheValueThatShowsIt) {
    PresentationWorld w;
    w.Spawn(kPopupPrefab);
    auto& popup = w.Get<ModelPopup>("Popup");
    w.Frame();
    ASSERT_FALSE(w.Object("Popup/Window/Title").IsActiveInHierarchy());
    // The binder sits on the object it switches off. If it stopped listening while inactive, no
    // later write could show the title again.
    popup.Visible.SetValue(true);
    EXPECT_TRUE(w.Object("Popup/Window/Title").IsActiveSelf());
}

TEST(BinderLookup, AMissingPropertyIsReportedOnceAndTheViewKeepsItsState) {
    testing_support::LogCapture log;
    PresentationWorld w;
    w.Spawn(R"({"name": "Popup", "components": [{"type": "ModelPopup"}],
                "children": [{"name": "Window", "children": [
                  {"name": "Label", "components": [{"type": "ZBindActive", "key": "Foo"}]}]}]})");
    // Five frames but one error: the failed lookup must not be reported again on each frame.
    w.Frames(5);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Can not find property Foo in ModelPopup"), 1);
    EXPECT_TRUE(w.Object("Popup/Window/Label").IsActiveSelf());
    w.Get<ModelPopup>("Popup").Visible.SetValue(false);
    EXPECT_TRUE(w.Object("Popup/Window/Label").IsActiveSelf()) << "an inert binder follows nothing";
}

TEST(BinderLookup, ABinderWithNoHostModelSaysSo) {
    testing_support::LogCapture log;
    PresentationWorld w;
    w.Spawn(R"({"name": "Loose", "components": [{"type": "ZBindActive", "key": "Visible"}]})");
    w.Frame();
    // The object has no parent and carries no model itself, so the search for a host ends with
    // nothing; the view stays active.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Can not locate host model"), 1);
    EXPECT_TRUE(w.Object("Loose").IsActiveSelf());
}

TEST(BinderLookup, AnObservableOfAnotherValueTypeIsSilentlyNoMatch) {
    testing_support::LogCapture log;
    PresentationWorld w;
    TestHost::Register(w.world.Factory());
    w.Spawn(R"({"name": "Host", "components": [{"type": "TestHost"}],
                "children": [{"name": "View", "components": [{"type": "ZBindActive", "key": "Amount"}]}]})");
    w.Frame();
    // Zero would hide the view if the float were taken as false. The listener count of 0 below
    // shows that the binder did not subscribe at all.
    w.Get<TestHost>("Host").Amount.SetValue(0.0f);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(w.Object("Host/View").IsActiveSelf());
    EXPECT_EQ(w.Get<TestHost>("Host").Amount.Listeners().Count(), 0u);
}

TEST(BinderLookup, ADestroyedBinderLeavesTheListenerList) {
    PresentationWorld w;
    w.Spawn(kPopupPrefab);
    auto& popup = w.Get<ModelPopup>("Popup");
    w.Frame();
    // Title and Hint add one listener each. Destroying their parent has taken effect once the next
    // frame has run, so the count is read after it. A listener left behind would be called for a
    // dead object by the last write.
    ASSERT_EQ(popup.Visible.Listeners().Count(), 2u);
    w.Object("Popup/Window").Destroy();
    w.Frame();
    EXPECT_EQ(popup.Visible.Listeners().Count(), 0u);
    popup.Visible.SetValue(true);  // must not reach the destroyed views
}

TEST(BinderLookup, AnimatorFloatEasesToTheTargetAtTenUnitsPerSecond) {
    PresentationWorld w;
    TestHost::Register(w.world.Factory());
    w.Spawn(R"({"name": "Host", "components": [{"type": "TestHost"}],
                "children": [{"name": "Body", "components": [{"type": "Animator"},
                  {"type": "ZBindAnimatorFloat", "key": "Amount", "animParam": "Speed"}]}]})");
    w.Frame();
    w.Get<TestHost>("Host").Amount.SetValue(1.0f);
    auto& animator = w.Get<engine::Animator>("Host/Body");
    // Ten units per second at 60 frames per second is 1/6 per frame, so frame 3 expects 0.5 and
    // frame 5 about 0.833. The sixth step arrives at 1, and the seventh shows that the value does
    // not run past the target.
    for (int frame = 1; frame <= 5; ++frame) {
        w.Frame();
        EXPECT_NEAR(animator.GetFloat("Speed"), frame / 6.0f, 1e-4f) << "frame " << frame;
    }
    w.Frame();
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.0f);
    w.Frame();
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.0f) << "it snaps and stays";
}

TEST(BinderLookup, AnimatorBindersSwitchTheAnimatorAndTurnTheHead) {
    PresentationWorld w;
    TestHost::Register(w.world.Factory());
    w.Spawn(R"({"name": "Host", "components": [{"type": "TestHost"}], "children": [
        {"name": "Body", "components": [{"type": "Animator"},
          {"type": "ZBindAnimatorActive", "key": "Flag", "invert": true},
          {"type": "ZBindAnimatorLook", "key": "Watched", "lookWeight": 0.5}]}]})");
    w.Frame();
    auto& animator = w.Get<engine::Animator>("Host/Body");
    auto& host = w.Get<TestHost>("Host");
    EXPECT_TRUE(animator.IsEnabled()) << "false, inverted";
    host.Flag.SetValue(true);
    EXPECT_FALSE(animator.IsEnabled());
    // Switches the animator back on for the look-at checks that follow.
    host.Flag.SetValue(false);

    w.Frame();
    // Without a target the weight is 0 whatever the prefab asks for; once Watched points at the
    // customer it becomes the configured 0.5. The customer is created outside the host's
    // hierarchy, so it is reached through the observable and not by a scene path.
    EXPECT_FLOAT_EQ(animator.LookAtWeight(), 0.0f) << "nobody to look at";
    auto& customer = w.world.CreateObject("Customer");
    customer.GetTransform().SetPosition({3, 1, 2});
    host.Watched.SetValue(engine::WeakRef<engine::Transform>::To(&customer.GetTransform()));
    w.Frame();
    EXPECT_FLOAT_EQ(animator.LookAtWeight(), 0.5f);
}

}  // namespace
}  // namespace presentation_testing
