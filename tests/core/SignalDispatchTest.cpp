/*
 * Follows signals from the sender to the handler that a model declares for their type. Models
 * inherit one ISignalHandler per accepted type; a call to Signal through the IModel reference is
 * matched against those handlers, and a type without a match is logged and dropped. The sample
 * models cover commands, several record types, a handler inherited twice and forwarding through
 * the registry. The last test checks the text that a wrapped signal gives for logs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/registry/IModel.h"
#include "core/registry/ISignalHandler.h"
#include "core/registry/ObservableService.h"
#include "core/signals/Joystick.h"
#include "support/LogCapture.h"

using KelCommon::Controls::JoystickEvent;
using KelCommon::Controls::JoystickSignal;
using KelCommon::Controls::JoystickType;
using KelCommon::Core::AnySignal;
using KelCommon::Core::IModel;
using KelCommon::Core::ISignalHandler;
using KelCommon::Core::ObservableService;

namespace Core::Samples {

struct BaseRecord {
    int n = 0;
};
// Has no handler anywhere, which shows that a handler for the base type does not pick up derived
// records.
struct DerivedRecord : BaseRecord {};

// Handles commands only.
class CommandModel final : public IModel, public virtual ISignalHandler<std::string> {
public:
    // This overload hides the inherited ones by name; without the using line below, model.Signal
    // would accept only what converts to std::string implicitly, which a string_view does not.
    void Signal(const std::string& command) override { commands.push_back(command); }
    using IModel::Signal;
    std::vector<std::string> commands;
};

// Handles two record types and a base type.
class RecordModel final : public IModel,
                          public virtual ISignalHandler<JoystickSignal>,
                          public virtual ISignalHandler<BaseRecord> {
public:
    void Signal(const JoystickSignal& s) override { joysticks.push_back(s); }
    void Signal(const BaseRecord& r) override { bases.push_back(r.n); }
    using IModel::Signal;
    std::vector<JoystickSignal> joysticks;
    std::vector<int> bases;
};

// An interface that brings a handler base of its own, implemented by a class that names the same
// handler again: one handler all the same.
class IStickUI : public virtual IModel, public virtual ISignalHandler<JoystickSignal> {
public:
    using IModel::Signal;
    using ISignalHandler<JoystickSignal>::Signal;
};
// Virtual inheritance merges both mentions of the handler into one base object. With ordinary
// inheritance there would be two, and a conversion to the handler would be ambiguous.
class StickUI final : public IStickUI, public virtual ISignalHandler<JoystickSignal> {
public:
    void Signal(const JoystickSignal&) override { ++received; }
    using IStickUI::Signal;
    int received = 0;
};

// Passes every signal on to whatever is registered as IModel.
class ForwardingModel final : public IModel {
public:
    // Hands over the wrapped signal unopened, so the target still matches on the original type. A
    // ForwardingModel must not itself be the registered IModel, or it would call itself without
    // end.
    void OnSignal(const AnySignal& signal) override {
        ObservableService<IModel>::Try([&](IModel& target) { target.OnSignal(signal); });
    }
};

}  // namespace Core::Samples

using namespace Core::Samples;

TEST(SignalDispatch, CommandsReachTheStringHandlerInAnyTextForm) {
    CommandModel model;
    model.Signal(std::string("upgrade"));
    model.Signal("hire");
    model.Signal(std::string_view("collect"));
    IModel& asModel = model;
    // Through IModel the string overload of CommandModel is not visible, so this text has to find
    // the handler by dispatch.
    asModel.Signal("race");
    EXPECT_EQ(model.commands, (std::vector<std::string>{"upgrade", "hire", "collect", "race"}));
}

TEST(SignalDispatch, AnUnhandledTypeLogsOneInformationLineAndIsDropped) {
    testing_support::LogCapture log;
    CommandModel model;
    IModel& asModel = model;
    asModel.Signal(JoystickSignal{});
    EXPECT_TRUE(model.commands.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Info,
                        "Core.Samples.CommandModel can not process signal of type JoystickSignal"),
              1);
    // One line in total, so the drop is not reported a second time at another level.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(SignalDispatch, DeliveryIsByTheExactStaticType) {
    testing_support::LogCapture log;
    RecordModel model;
    IModel& asModel = model;
    // Leads to bases = {1, 0}: this record gives the 1, the DerivedRecord is dropped, and the cast
    // one arrives with its default n of 0.
    asModel.Signal(BaseRecord{1});
    asModel.Signal(DerivedRecord{});
    const DerivedRecord derived;
    asModel.Signal(static_cast<const BaseRecord&>(derived));  // sent as its base: delivered as a base
    EXPECT_EQ(model.bases, (std::vector<int>{1, 0}));
    EXPECT_EQ(log.Count("Core.Samples.RecordModel can not process signal of type DerivedRecord"), 1);
}

TEST(SignalDispatch, EachTypeGoesToItsOwnHandler) {
    RecordModel model;
    IModel& asModel = model;
    asModel.Signal(JoystickSignal{JoystickType::Camera, {{0.5f, 0.0f}, JoystickEvent::Move}});
    asModel.Signal(BaseRecord{3});
    ASSERT_EQ(model.joysticks.size(), 1u);
    EXPECT_EQ(model.joysticks[0].type, JoystickType::Camera);
    EXPECT_EQ(model.bases, (std::vector<int>{3}));
}

TEST(SignalDispatch, AHandlerReachedAlongTwoPathsIsStillFound) {
    StickUI ui;
    IModel& asModel = ui;
    asModel.Signal(JoystickSignal{});
    IStickUI& asInterface = ui;
    // The second route to the same handler; with the call through IModel it makes received 2, so
    // neither route is lost or delivered twice.
    asInterface.Signal(JoystickSignal{});
    EXPECT_EQ(ui.received, 2);
}

TEST(SignalDispatch, AForwardingModelHandsSignalsToTheRegisteredModel) {
    CommandModel game;
    ObservableService<IModel>::Register(&game);
    ForwardingModel camera;
    // The camera has no string handler of its own. The command goes through its OnSignal to the
    // registered game, which records it.
    camera.Signal("dialog_win");
    EXPECT_EQ(game.commands, (std::vector<std::string>{"dialog_win"}));
    // The slot is static and game is a local, so it must be emptied before the test ends.
    ObservableService<IModel>::Release(&game);
}

TEST(SignalDispatch, ModelsPublishNoPropertiesUnlessTheySayOtherwise) {
    CommandModel model;
    EXPECT_TRUE(model.Properties().Names().empty());
}

TEST(SignalTextForms, CommandsEnumerationsJoysticksAndRecords) {
    EXPECT_EQ(AnySignal(std::string("race")).Text(), "race");
    EXPECT_EQ(AnySignal(JoystickEvent::Press).Text(), "Press");
    // Coordinates are printed with two decimals, so 0.5 becomes 0.50 and -1 becomes -1.00.
    EXPECT_EQ(AnySignal(JoystickSignal{JoystickType::Move, {{0.5f, -1.0f}, JoystickEvent::Move}}).Text(),
              "Joystick Move: Move (0.50, -1.00)");
    // These records show no field values: the text falls back to the full type name.
    EXPECT_EQ(AnySignal(BaseRecord{}).Text(), "Core.Samples.BaseRecord");
    EXPECT_EQ(AnySignal(KelCommon::Controls::JoystickState{}).Text(), "KelCommon.Controls.JoystickState");
    EXPECT_EQ(AnySignal(BaseRecord{}).ShortTypeName(), "BaseRecord");
}
