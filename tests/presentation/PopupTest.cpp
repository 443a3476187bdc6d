/*
 * Drives ModelPopup as its users do: ShowPopup fills the observable labels from a PopupData, and a
 * string signal stands for a pressed button. The answer travels to the context named in the data,
 * here an Asker component that stores what it receives. The tests follow that context through
 * repeated answers, hiding and its own destruction.
 */
#include <gtest/gtest.h>

#include "PresentationWorld.h"
#include "core/registry/ObservableService.h"
#include "presentation/popup/ModelPopup.h"

namespace presentation_testing {
namespace {

using Core::UI::IPopup;
using Core::UI::ModelPopup;
using Core::UI::PopupData;
using Core::UI::PopupResponse;

// Receives the popup's answers.
class Asker final : public engine::Component,
                    public virtual KelCommon::Core::IModel,
                    public virtual KelCommon::Core::ISignalHandler<PopupResponse> {
public:
    void Signal(const PopupResponse& response) override { answers.push_back(response); }
    std::vector<PopupResponse> answers;
};

// The Asker sits on an object of its own, so a test can destroy it and leave the popup alive. Both
// pointers refer to components living in the world and are not owned here.
struct PopupFixture : ::testing::Test {
    PopupFixture() {
        w.Spawn(R"({"name": "Popup", "components": [{"type": "ModelPopup"}]})");
        asker = &w.world.CreateObject("Asker").AddComponent<Asker>();
        popup = &w.Get<ModelPopup>("Popup");
    }
    PresentationWorld w;
    Asker* asker;
    ModelPopup* popup;
};

TEST_F(PopupFixture, RegistersItselfAndShowsTheDataItIsGiven) {
    // No frame has run yet, so the popup has to be registered by the time Spawn returns.
    EXPECT_EQ(KelCommon::Core::ObservableService<IPopup>::Instance(), popup);
    popup->ShowPopup(PopupData(asker, "Garage", "Leave the city?", "Yes", "No"));
    EXPECT_TRUE(popup->Visible.Value());
    EXPECT_EQ(popup->LabelTitle.Value(), "Garage");
    EXPECT_EQ(popup->LabelMessage.Value(), "Leave the city?");
    EXPECT_EQ(popup->LabelYes.Value(), "Yes");
    EXPECT_EQ(popup->LabelNo.Value(), "No");
    EXPECT_TRUE(popup->LabelNoVisible.Value());
}

TEST_F(PopupFixture, DataWithoutADeclineCaptionShowsOneButton) {
    popup->ShowPopup(PopupData(asker, "Title", "Message", "OK"));
    EXPECT_FALSE(popup->LabelNoVisible.Value());
    EXPECT_EQ(popup->LabelNo.Value(), "");
}

TEST_F(PopupFixture, EachButtonClosesThePopupAndOnlyTheTwoKnownOnesAnswer) {
    struct Case {
        const char* key;
        // An empty list means that the button closes the popup without any answer.
        std::vector<PopupResponse> answers;
    };
    const Case cases[] = {
        {"accept", {PopupResponse::Accept}}, {"decline", {PopupResponse::Decline}}, {"close", {}}};
    for (const Case& c : cases) {
        // One asker serves all the cases, so answers left from the previous button would spoil the
        // comparison.
        asker->answers.clear();
        popup->ShowPopup(PopupData(asker, "T", "M", "Y", "N"));
        // Starts as true so that the check below fails unless the listener hears the change to
        // false.
        bool visibleWhenAnswered = true;
        const auto id = popup->Visible.Listeners().Add([&](const bool& v) { visibleWhenAnswered = v; });
        popup->Signal(std::string(c.key));
        // The listener refers to a local of this loop pass while the popup lives on, so it must be
        // removed before the pass ends.
        popup->Visible.Listeners().Remove(id);
        EXPECT_FALSE(popup->Visible.Value()) << c.key;
        EXPECT_FALSE(visibleWhenAnswered) << c.key;
        EXPECT_EQ(asker->answers, c.answers) << c.key;
    }
}

TEST_F(PopupFixture, TheContextIsKeptForASecondAnswerAndAGoneContextIsSkipped) {
    popup->ShowPopup(PopupData(asker, "T", "M", "Y", "N"));
    popup->Signal(std::string("accept"));
    popup->Signal(std::string("decline"));
    EXPECT_EQ(asker->answers, (std::vector{PopupResponse::Accept, PopupResponse::Decline}));

    asker->GetObject().Destroy();
    // Runs a frame so that the destruction has gone through before the next signal; the asker
    // pointer must not be used from here on.
    w.Frame();
    popup->Signal(std::string("accept"));  // nobody to tell: only closes
    EXPECT_FALSE(popup->Visible.Value());
}

TEST_F(PopupFixture, HidingKeepsTheContext) {
    popup->ShowPopup(PopupData(asker, "T", "M", "Y"));
    popup->HidePopup();
    EXPECT_FALSE(popup->Visible.Value());
    // Hiding is not an answer: the asker has heard nothing so far, and a later accept still
    // reaches it exactly once.
    popup->Signal(std::string("accept"));
    EXPECT_EQ(asker->answers, std::vector{PopupResponse::Accept});
}

}  // namespace
}  // namespace presentation_testing
