/*
 * Tests the state machine with small states that write what happens to them into a journal kept by
 * their context, ModelGame. Each test builds a machine, asks it for changes, signals or updates,
 * and compares the journal with the exact sequence expected. Several states change at awkward
 * moments: inside Enter, Exit, a signal handler, or a callback run outside the machine. The
 * fixture's log capture serves to check traces and warnings, and also silence.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/fsm/Fsm.h"
#include "core/registry/ISignalHandler.h"
#include "core/signals/Joystick.h"
#include "support/LogCapture.h"

using KelCommon::Core::Fsm;
using KelCommon::Core::IFsm;
using KelCommon::Core::ISignalHandler;

namespace fsm_tests {

// The context: it keeps a journal of what its states did.
class ModelGame {
public:
    std::vector<std::string> journal;
    // Raised only by SGameCoreInit, to show that a change made inside its Enter exits it exactly
    // once.
    int exitsOfFirst = 0;
    // Kept in the context, so it outlasts the state whose pointer it captures.
    std::function<void()> onSplashShown;
};
using GameFsm = Fsm<ModelGame>;

// Not final, because SIdleSubclass derives from it for the exact-type test. It handles no signals,
// which the tests of unhandled signals rely on.
class SGameIdle : public GameFsm::State {
public:
    void Enter() override { Context().journal.push_back("enter idle"); }
    void Exit() override { Context().journal.push_back("exit idle"); }
};

// Implementing ISignalHandler for std::string is what lets this state receive text signals.
class SGameCityPlay final : public GameFsm::State, public virtual ISignalHandler<std::string> {
public:
    void Enter() override { Context().journal.push_back("enter play"); }
    void Exit() override { Context().journal.push_back("exit play"); }
    void Signal(const std::string& command) override {
        Context().journal.push_back("play got " + command);
        if (command == "leave") {
            // The new state is entered before this call returns, so "enter idle" stands in the
            // journal ahead of the line written below.
            ChangeState<SGameIdle>();
            // Still running although no longer current: its members must still be there.
            Context().journal.push_back("play ran on with " + _note);
        }
    }

private:
    std::string _note = "its own note";
};

// Enters and at once moves on.
class SGameCoreInit final : public GameFsm::State {
public:
    void Enter() override {
        Context().journal.push_back("enter init");
        // Asked for while the machine is still being constructed, since this is used as an initial
        // state.
        ChangeState<SGameCityPlay>();
    }
    void Exit() override {
        ++Context().exitsOfFirst;
        Context().journal.push_back("exit init");
    }
};

class SIdleSubclass final : public SGameIdle {};

// Serves both as the argument of SGameOffer and as a signal that none of these states handles.
struct OfferArgs {
    int cost = 0;
    std::string message;
};

class SGameOffer final : public GameFsm::StateWith<OfferArgs> {
public:
    void Enter(const OfferArgs& args) override {
        Context().journal.push_back("offer " + args.message + " " + std::to_string(args.cost));
    }
};

// Asks for another change while it is being exited.
class SGameStubborn final : public GameFsm::State {
public:
    void Exit() override {
        Context().journal.push_back("exit stubborn");
        // The machine is already leaving this state, so the request must not cause a second Exit.
        ChangeState<SGameCityPlay>();
    }
};

// Leaves when a completion callback fires, as a state waiting for the splash screen does; the
// callback runs on after the change, outside any call of the machine.
class SGameAwaitSplash final : public GameFsm::State {
public:
    void Enter() override {
        // Captures this and reads _note after the change, so the replaced state must stay alive
        // until the callback returns, though no machine call is then on the stack.
        Context().onSplashShown = [this] {
            ChangeState<SGameIdle>();
            Context().journal.push_back("callback ran on with " + _note);
        };
    }

private:
    std::string _note = "its own note";
};

class SGameCounting final : public GameFsm::State {
public:
    void Update() override { Context().journal.push_back("update"); }
};

// At 28 characters the name exceeds the trace's 20-character column.
class ModelWithAVeryLongNameIndeed {};
class SLongOnly final : public Fsm<ModelWithAVeryLongNameIndeed>::State {};
class SLongNext final : public Fsm<ModelWithAVeryLongNameIndeed>::State {};

}  // namespace fsm_tests

using namespace fsm_tests;

class FsmTest : public testing::Test {
protected:
    // Machines are locals of the tests, so they are destroyed before the context their states
    // refer to.
    ModelGame game;
    testing_support::LogCapture log;
};

TEST_F(FsmTest, ConstructionEntersTheInitialStateOnceWithoutATrace) {
    // The last argument turns logging on. The empty log therefore shows that the initial entry is
    // not traced, not merely that logging was off.
    GameFsm fsm(game, std::make_unique<SGameIdle>(), true);
    EXPECT_EQ(game.journal, (std::vector<std::string>{"enter idle"}));
    EXPECT_TRUE(fsm.CompareState<SGameIdle>());
    EXPECT_EQ(fsm.ContextName(), "ModelGame");
    EXPECT_EQ(fsm.StateName(), "SGameIdle");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FsmTest, ChangingToTheSameTypeExitsTheOldInstanceAndEntersANewOne) {
    GameFsm fsm(game, std::make_unique<SGameIdle>());
    const GameFsm::AState* before = &fsm.CurrentState();
    // A new instance could get the old one's address, so comparing pointers would prove nothing;
    // the weak reference turns null when the old instance goes.
    const auto beforeRef = engine::WeakRef<const GameFsm::AState>::To(before);
    fsm.ChangeState<SGameIdle>();
    EXPECT_EQ(game.journal, (std::vector<std::string>{"enter idle", "exit idle", "enter idle"}));
    EXPECT_FALSE(beforeRef);  // the old instance is gone once the change returned
    EXPECT_TRUE(fsm.CompareState<SGameIdle>());
}

TEST_F(FsmTest, AChangeFromEnterLeavesTheMachineInTheOtherStateAfterOneExit) {
    GameFsm fsm(game, std::make_unique<SGameCoreInit>());
    // The constructor returns with the second state current, although it was given the first.
    EXPECT_TRUE(fsm.CompareState<SGameCityPlay>());
    EXPECT_EQ(game.exitsOfFirst, 1);
    EXPECT_EQ(game.journal, (std::vector<std::string>{"enter init", "exit init", "enter play"}));
}

TEST_F(FsmTest, ASignalReachesTheCurrentStateAndAStateMayChangeFromItsHandler) {
    GameFsm fsm(game, std::make_unique<SGameCityPlay>());
    IFsm& asInterface = fsm;
    // Sent through the interface, so the signal must find its handler without the caller knowing
    // the context type.
    asInterface.Signal("leave");
    EXPECT_EQ(game.journal, (std::vector<std::string>{"enter play", "play got leave", "exit play",
                                                      "enter idle", "play ran on with its own note"}));
    EXPECT_TRUE(fsm.CompareState<SGameIdle>());
}

TEST_F(FsmTest, AStateThatChangesFromACompletionCallbackIsKeptUntilItHasReturned) {
    GameFsm fsm(game, std::make_unique<SGameAwaitSplash>());
    const auto waiting = engine::WeakRef<const GameFsm::AState>::To(&fsm.CurrentState());
    // Calls a copy, so the closure being run does not depend on the context's member staying
    // unchanged.
    const auto callback = game.onSplashShown;
    callback();
    EXPECT_EQ(game.journal, (std::vector<std::string>{"enter idle", "callback ran on with its own note"}));
    EXPECT_TRUE(fsm.CompareState<SGameIdle>());
    // The callback has just read the state's own member after the change, so the instance outlived
    // the moment at which its handles turned null.
    EXPECT_FALSE(waiting) << "handles to a replaced state read null at once";
    // Uses the machine again after the callback has returned, to show that the state it kept does
    // not disturb later changes or updates.
    fsm.ChangeState<SGameCityPlay>();
    fsm.DoUpdate();
}

TEST_F(FsmTest, UnhandledSignalsAreDroppedSilentlyWithLoggingOff) {
    // Logging is off when the last argument is left out, so neither the trace nor the
    // missing-handler warning appears.
    GameFsm fsm(game, std::make_unique<SGameIdle>());
    fsm.Signal("race");
    fsm.Signal(KelCommon::Controls::JoystickSignal{});
    EXPECT_EQ(game.journal.size(), 1u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FsmTest, WithLoggingOnSignalsAreTracedAndUnhandledOnesWarnedAbout) {
    GameFsm fsm(game, std::make_unique<SGameIdle>(), true);
    fsm.Signal(KelCommon::Controls::JoystickSignal{});
    fsm.Signal(OfferArgs{});
    // Two signals, each giving one trace and one warning. A joystick signal is described by its
    // contents, while OfferArgs appears by its type name, with a dot for the scope.
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Count(engine::LogLevel::Info,
                        "<b>ModelGame           </b> <= Joystick Move: Release (0.00, 0.00)"),
              1);
    EXPECT_EQ(
        log.Count(engine::LogLevel::Warning,
                  "State <b>SGameIdle</b> has no handler for signal Joystick Move: Release (0.00, 0.00)"),
        1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "State <b>SGameIdle</b> has no handler for signal fsm_tests.OfferArgs"),
              1);
}

// "ModelGame" has nine characters, so eleven spaces follow inside the bold tags. The 28-character
// name is printed whole and without padding.
TEST_F(FsmTest, TransitionTracePadsTheContextNameToTwentyCharacters) {
    GameFsm fsm(game, std::make_unique<SGameIdle>(), true);
    fsm.ChangeState<SGameCityPlay>();
    fsm.Signal("race");
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "<b>ModelGame           </b> => SGameCityPlay"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "<b>ModelGame           </b> <= race"), 1);
    // The play state handles "race", so the change and the signal leave one trace each and no
    // warning.
    EXPECT_EQ(log.Lines().size(), 2u);

    log.Clear();
    ModelWithAVeryLongNameIndeed owner;
    Fsm<ModelWithAVeryLongNameIndeed> longFsm(owner, std::make_unique<SLongOnly>(), true);
    longFsm.ChangeState<SLongNext>();
    EXPECT_EQ(log.Count("<b>ModelWithAVeryLongNameIndeed</b> => SLongNext"), 1);
}

TEST_F(FsmTest, CompareStateMatchesTheExactTypeOnly) {
    GameFsm fsm(game, std::make_unique<SIdleSubclass>());
    EXPECT_TRUE(fsm.CompareState<SIdleSubclass>());
    // A dynamic_cast would accept the base class here; the comparison must not.
    EXPECT_FALSE(fsm.CompareState<SGameIdle>());
}

TEST_F(FsmTest, AStateWithAnArgumentReceivesItOnEnter) {
    GameFsm fsm(game, std::make_unique<SGameIdle>());
    fsm.ChangeState<SGameOffer>(OfferArgs{10, "broken"});
    EXPECT_EQ(game.journal.back(), "offer broken 10");
    EXPECT_TRUE(fsm.CompareState<SGameOffer>());
}

TEST_F(FsmTest, AChangeAskedForDuringExitIsCarriedOutOnceAndWins) {
    GameFsm fsm(game, std::make_unique<SGameStubborn>(), true);
    // Leaving the stubborn state runs its Exit, which asks for SGameCityPlay. The idle state is
    // never entered, so "enter idle" is missing from the journal.
    fsm.ChangeState<SGameIdle>();
    // The stubborn state is exited once; its own request stands and the outer one is dropped.
    EXPECT_EQ(game.journal, (std::vector<std::string>{"exit stubborn", "enter play"}));
    EXPECT_TRUE(fsm.CompareState<SGameCityPlay>());
    EXPECT_EQ(fsm.StateName(), "SGameCityPlay");
}

TEST_F(FsmTest, DoUpdateRunsTheCurrentStatesUpdate) {
    GameFsm fsm(game, std::make_unique<SGameCounting>());
    fsm.DoUpdate();
    fsm.DoUpdate();
    EXPECT_EQ(game.journal, (std::vector<std::string>{"update", "update"}));
}

TEST_F(FsmTest, StatesKnowTheirMachineAndContext) {
    GameFsm fsm(game, std::make_unique<SGameIdle>());
    // Addresses are compared to show that a state refers to this very machine and context, not to
    // copies.
    EXPECT_EQ(&fsm.CurrentState().Fsm(), &fsm);
    EXPECT_EQ(&fsm.CurrentState().Context(), &game);
}
