/*
 * Pins down how an observable value stores, shares and announces its content. Most tests subscribe
 * recorders that append to one CallLog, write to the observable, then compare the whole call
 * sequence, so order and number of calls are checked along with the values. The later tests change
 * the subscriptions or write again from inside a callback, where the order is least obvious.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/observable/ObservableData.h"

using KelCommon::Core::ListenerId;
using KelCommon::Core::ObservableData;

namespace {

// Records what each subscriber saw, in call order.
struct CallLog {
    std::vector<std::string> calls;
    // The returned callback keeps a pointer to this log, so the log must stay in place and alive
    // for as long as writes can reach it. Recorder("a") called with 3 appends "a=3".
    auto Recorder(std::string name) {
        return [this, name](const int& value) { calls.push_back(name + "=" + std::to_string(value)); };
    }
};

}  // namespace

TEST(ObservableData, ConstructionStoresTheValueAndNotifiesNobody) {
    ObservableData<int> observable(7);
    EXPECT_EQ(observable.Value(), 7);
    EXPECT_TRUE(observable.Listeners().Empty());
    EXPECT_FALSE(observable.Connected());
    EXPECT_EQ(ObservableData<std::string>().Value(), "");
}

TEST(ObservableData, EveryWriteNotifiesInSubscriptionOrderEvenWhenEqual) {
    ObservableData<int> observable(0);
    CallLog log;
    observable.Listeners().Add(log.Recorder("a"));
    observable.Listeners().Add(log.Recorder("b"));
    observable.SetValue(3);
    // Writing 3 over 3 still notifies; there is no comparison with the old value.
    observable.SetValue(3);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"a=3", "b=3", "a=3", "b=3"}));
}

TEST(ObservableData, CopiesShareTheValueAndTheSubscribers) {
    ObservableData<int> owner(1);
    ObservableData<int> handedOut = owner;
    CallLog log;
    handedOut.Listeners().Add(log.Recorder("view"));
    owner.SetValue(5);
    EXPECT_EQ(handedOut.Value(), 5);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"view=5"}));
    EXPECT_TRUE(owner == handedOut);
    // Equality means sharing the same state, not holding equal values: both sides hold 5 here and
    // still differ.
    EXPECT_FALSE(owner == ObservableData<int>(5));
}

TEST(ObservableData, RemovalTakesOutExactlyTheSubscriptionNamed) {
    ObservableData<int> observable(0);
    CallLog log;
    const auto callback = log.Recorder("same");
    const ListenerId first = observable.Listeners().Add(callback);
    const ListenerId second = observable.Listeners().Add(callback);
    EXPECT_NE(first, second);
    EXPECT_TRUE(observable.Listeners().Remove(second));
    // The id is spent after the first removal, so a repeat reports false and leaves the other
    // subscription alone.
    EXPECT_FALSE(observable.Listeners().Remove(second));
    observable.SetValue(1);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"same=1"}));
}

TEST(ObservableData, TouchPushesTheCurrentValueAndIsSilentWithoutSubscribers) {
    ObservableData<int> observable(4);
    observable.Touch();
    CallLog log;
    observable.Listeners().Add(log.Recorder("late"));
    observable.Touch();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"late=4"}));
}

TEST(ObservableData, NotificationUsesTheListAsItStoodWhenTheWriteBegan) {
    ObservableData<int> observable(0);
    CallLog log;
    // Captured by reference because the id exists only once the second listener is added, after
    // this callback; it is set before the first write.
    ListenerId second = 0;
    observable.Listeners().Add([&](const int& value) {
        log.calls.push_back("first=" + std::to_string(value));
        if (value == 1) {
            // During the write of 1 the removed listener is still called and the added one is not.
            // Both changes show from the write of 2 on.
            observable.Listeners().Remove(second);
            observable.Listeners().Add(log.Recorder("added"));
        }
    });
    second = observable.Listeners().Add(log.Recorder("second"));

    observable.SetValue(1);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"first=1", "second=1"}));

    log.calls.clear();
    observable.SetValue(2);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"first=2", "added=2"}));
}

TEST(ObservableData, ANestedWriteNotifiesCompletelyBeforeTheOuterOneGoesOn) {
    ObservableData<int> observable(0);
    CallLog log;
    observable.Listeners().Add(log.Recorder("a"));
    observable.Listeners().Add([&](const int& value) {
        log.calls.push_back("b=" + std::to_string(value));
        // The condition ends the recursion. The inner write of 2 reaches a, b and c before the
        // outer one resumes, so c sees 2 and then 1 although the stored value stays 2.
        if (value == 1) observable.SetValue(2);
    });
    observable.Listeners().Add(log.Recorder("c"));

    observable.SetValue(1);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"a=1", "b=1", "a=2", "b=2", "c=2", "c=1"}));
    EXPECT_EQ(observable.Value(), 2);
}

TEST(ObservableData, AnEmptyHandleSaysSo) {
    // A handle made from nullptr has no state behind it and tests false, while a
    // default-constructed one owns a state and tests true.
    ObservableData<int> empty = nullptr;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(ObservableData<int>());
}
