#pragma once

#include <cassert>
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/fsm/IFsm.h"
#include "core/registry/AnySignal.h"
#include "core/text/Format.h"
#include "core/text/TypeNames.h"
#include "engine/base/Trackable.h"
#include "engine/log/Log.h"

namespace KelCommon::Core {

// A finite state machine bound to one context (its owning model). It always has one current
// state, makes a fresh state object on every change and routes typed signals to the current
// state's ISignalHandler of that type. Changes asked for from inside Enter, Exit, Update or a
// handler happen at once, nested in that call; a state replaced while it is still running is kept
// alive until the machine's outermost call returns. A change asked for from outside the machine
// (a state's completion callback) keeps what it replaced until the machine's next call has
// returned, since the callback may run on in it. With logging on it traces changes and signals.
// States are Trackable: a WeakRef to one (a callback target) reads null once it is replaced.
template <typename TContext>
class Fsm final : public IFsm {
public:
    using Machine = Fsm<TContext>;

    // The base of all states. The machine sets Fsm() and Context() before Enter.
    class AState : public virtual SignalReceiver, public engine::Trackable {
    public:
        virtual void Update() {}
        virtual void Exit() {}

        Machine& Fsm() const { return *_machine; }
        TContext& Context() const { return _machine->Context(); }

        template <typename TState>
        void ChangeState() {
            _machine->template ChangeState<TState>();
        }
        template <typename TState, typename TArg>
        void ChangeState(const TArg& arg) {
            _machine->template ChangeState<TState>(arg);
        }

    private:
        friend Machine;
        // Handles to a replaced state read null at once, though its memory may be kept a while.
        void Retire() { this->Expire(); }
        Machine* _machine = nullptr;
    };

    // A state entered without an argument.
    class State : public AState {
    public:
        virtual void Enter() {}
    };

    // A state entered with one argument (what `State<TArg>` is elsewhere: C++ cannot give a class
    // and a class template one name).
    template <typename TArg>
    class StateWith : public AState {
    public:
        using ArgType = TArg;
        virtual void Enter(const TArg& /*arg*/) {}
    };

    // Enters `initState` at once, without a trace line.
    Fsm(TContext& context, std::unique_ptr<State> initState, bool enableLogging = false)
        : _context(context),
          _contextName(ShortNameOf(FullNameOf(typeid(context)))),
          _enableLogging(enableLogging) {
        assert(initState && "a machine starts in a state");
        CallScope scope(*this);
        _stateName = ShortNameOf(FullNameOf(typeid(*initState)));
        State* first = initState.get();
        _currentState = std::move(initState);
        _currentState->_machine = this;
        first->Enter();
    }
    ~Fsm() override { assert(_depth == 0 && "a machine destroyed from inside one of its own calls"); }
    Fsm(const Fsm&) = delete;
    Fsm& operator=(const Fsm&) = delete;

    template <std::derived_from<State> TState>
    void ChangeState() {
        Change<TState>([](TState& state) { state.Enter(); });
    }

    template <typename TState>
    requires std::derived_from<TState, StateWith<typename TState::ArgType>>
    void ChangeState(const typename TState::ArgType& arg) {
        Change<TState>([&arg](TState& state) { state.Enter(arg); });
    }

    void OnSignal(const AnySignal& signal) override {
        CallScope scope(*this);
        if (_enableLogging) engine::Log::Info(Format("<b>{0,-20}</b> <= {1}", _contextName, signal.Text()));
        if (signal.DeliverTo(*_currentState)) return;
        if (_enableLogging)
            engine::Log::Warning(
                Format("State <b>{0}</b> has no handler for signal {1}", _stateName, signal.Text()));
    }

    void DoUpdate() override {
        CallScope scope(*this);
        _currentState->Update();
    }

    const std::type_info& CurrentStateType() const override { return typeid(*_currentState); }

    TContext& Context() const { return _context; }
    AState& CurrentState() const { return *_currentState; }
    const std::string& ContextName() const { return _contextName; }
    const std::string& StateName() const { return _stateName; }
    bool LoggingEnabled() const { return _enableLogging; }
    void EnableLogging(bool on) { _enableLogging = on; }

private:
    // Counts the machine's calls on the stack; the outermost one to return frees replaced states,
    // except those a change from outside replaced, which wait for the next outermost call.
    class CallScope {
    public:
        explicit CallScope(Fsm& fsm) : _fsm(fsm) { ++_fsm._depth; }
        ~CallScope() {
            if (--_fsm._depth != 0) return;
            std::vector<std::unique_ptr<AState>> done = std::move(_fsm._keptForCaller);
            _fsm._keptForCaller.clear();
            if (_fsm._changeFromOutside)
                _fsm._keptForCaller = std::move(_fsm._replaced);
            else
                for (auto& state : _fsm._replaced) done.push_back(std::move(state));
            _fsm._replaced.clear();
            _fsm._changeFromOutside = false;
        }
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;

    private:
        Fsm& _fsm;
    };

    template <typename TState, typename EnterFn>
    void Change(EnterFn&& enter) {
        if (_depth == 0) _changeFromOutside = true;
        CallScope scope(*this);
        auto next = std::make_unique<TState>();
        _stateName = std::string(TypeNames<TState>::Short());
        if (_enableLogging) engine::Log::Info(Format("<b>{0,-20}</b> => {1}", _contextName, _stateName));
        AState* previous = _currentState.get();
        // A change asked for from inside previous->Exit() must not exit it a second time.
        if (previous != _exiting) {
            AState* outer = std::exchange(_exiting, previous);
            previous->Exit();
            _exiting = outer;
            // Exit() changed state itself: that later change stands and this one is dropped.
            if (_currentState.get() != previous) return;
        }
        previous->Retire();
        _replaced.push_back(std::move(_currentState));
        _currentState = std::move(next);
        _currentState->_machine = this;
        enter(static_cast<TState&>(*_currentState));
    }

    TContext& _context;
    std::unique_ptr<AState> _currentState;
    std::string _contextName;
    std::string _stateName;
    bool _enableLogging;
    int _depth = 0;
    AState* _exiting = nullptr;
    bool _changeFromOutside = false;
    std::vector<std::unique_ptr<AState>> _replaced;       // during the current outermost call
    std::vector<std::unique_ptr<AState>> _keptForCaller;  // by the last change from outside
};

}  // namespace KelCommon::Core
