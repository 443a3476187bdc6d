/*
 * Checks how an ObservableData is tied to a stored entry: ConnectPref loads the entry or falls
 * back to a default, and later SetValue calls write back to it. Plain values use integer, float or
 * text entries, and records become JSON through their KelJsonFields. Tests plant or inspect raw
 * entries through the fixture's store, and connect a second ObservableData to the same key to act
 * out a restart. The store's write count and the captured log show what happened on the side.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "core/MemoryStore.h"
#include "core/observable/JsonRecord.h"
#include "core/observable/ObservableData.h"
#include "support/LogCapture.h"

using KelCommon::Core::ObservableData;

namespace core_tests {

// Shaped like a car's persisted unlock and upgrade state.
struct CarState {
    bool unlocked = false;
    int32_t gearLevel = 0;
    int32_t gasLevel = 0;
};
// The tag carries CarState as its template argument, so argument-dependent lookup can find this
// function as long as it stays in CarState's namespace. The names are the JSON keys, and their
// order here is the order in the stored text.
constexpr auto KelJsonFields(KelCommon::Core::TypeTag<CarState>) {
    using KelCommon::Core::Field;
    return std::tuple{Field("unlocked", &CarState::unlocked), Field("gearLevel", &CarState::gearLevel),
                      Field("gasLevel", &CarState::gasLevel)};
}

// A record whose constructor gives members other defaults than zero, with nested parts.
struct Tuning {
    float speed = 1.5f;
    std::string title = "untitled";
    std::vector<int32_t> steps{1, 2};
    // Differs from CarState's own defaults, so a test can tell whether a missing nested member
    // kept this value or was reset to false or zero.
    CarState car{true, 2, 3};
};
constexpr auto KelJsonFields(KelCommon::Core::TypeTag<Tuning>) {
    using KelCommon::Core::Field;
    return std::tuple{Field("speed", &Tuning::speed), Field("title", &Tuning::title),
                      Field("steps", &Tuning::steps), Field("car", &Tuning::car)};
}

}  // namespace core_tests

using core_tests::CarState;
using core_tests::MemoryStore;
using core_tests::Tuning;

class ConnectPref : public testing::Test {
protected:
    // New for every test, so a write count includes the entries that the test plants itself.
    MemoryStore store;
    testing_support::LogCapture log;
};

TEST_F(ConnectPref, AbsentKeysLoadTheDefault) {
    EXPECT_TRUE(ObservableData<bool>(false).ConnectPref("b", true).Value());
    EXPECT_EQ(ObservableData<int32_t>(0).ConnectPref("i", 12).Value(), 12);
    // An odd number of this size has no exact double, so it comes through intact only if it stays
    // an integer all the way.
    EXPECT_EQ(ObservableData<int64_t>(0).ConnectPref("l", -638400000000000001).Value(), -638400000000000001);
    EXPECT_EQ(ObservableData<float>(0).ConnectPref("f", 0.25f).Value(), 0.25f);
    EXPECT_EQ(ObservableData<std::string>("").ConnectPref("s", "def").Value(), "def");
    // The JSON row loads "{}": a default-constructed record, whatever default is given.
    const CarState car = ObservableData<CarState>().ConnectPref("car", CarState{true, 5, 5}).Value();
    EXPECT_FALSE(car.unlocked);
    EXPECT_EQ(car.gearLevel, 0);
    // Falling back to a default does not store it, and the keys stay absent until a value is set.
    EXPECT_EQ(store.Writes(), 0);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(ConnectPref, EachTypeIsStoredAsItsEntryKind) {
    ObservableData<bool>().ConnectPref("b", false).SetValue(true);
    ObservableData<int32_t>().ConnectPref("i", 0).SetValue(-9);
    ObservableData<int64_t>().ConnectPref("l", 0).SetValue(638400000000000000);
    ObservableData<float>().ConnectPref("f", 0).SetValue(2.5f);
    ObservableData<std::string>().ConnectPref("s", "").SetValue("text");
    // The fallback of -1 is neither of the values a bool is stored as, so a missing entry would
    // show.
    EXPECT_EQ(store.GetInt("b", -1), 1);
    EXPECT_EQ(store.GetInt("i", 0), -9);
    // Too large for 32 bits, so the number is kept as decimal text.
    EXPECT_EQ(store.GetString("l", ""), "638400000000000000");
    EXPECT_EQ(store.GetFloat("f", 0), 2.5f);
    EXPECT_EQ(store.GetString("s", ""), "text");
}

TEST_F(ConnectPref, BoolIsTrueForStoredIntegersAboveZero) {
    struct Case {
        int32_t stored;
        bool loaded;
    };
    for (const Case c : {Case{-1, false}, Case{0, false}, Case{1, true}, Case{2, true}}) {
        store.SetInt("flag", c.stored);
        // The default is the opposite of the expected result. For a stored 2 it is false, so
        // reading true proves that the entry was used.
        ObservableData<bool> flag = ObservableData<bool>().ConnectPref("flag", !c.loaded);
        EXPECT_EQ(flag.Value(), c.loaded) << c.stored;
        // Writing the loaded value back normalizes the entry: 2 becomes 1 and -1 becomes 0.
        flag.SetValue(flag.Value());
        EXPECT_EQ(store.GetInt("flag", 9), c.loaded ? 1 : 0) << c.stored;
    }
}

TEST_F(ConnectPref, SubscribersAttachedBeforeConnectingSeeTheLoadedValueOnly) {
    store.SetInt("Balance", 250);
    ObservableData<int32_t> balance(0);
    std::vector<int32_t> early;
    std::vector<int32_t> late;
    balance.Listeners().Add([&](const int32_t& v) { early.push_back(v); });
    // Loading notifies the listener that is already attached, once and with 250. The one added
    // afterwards hears nothing until the next change.
    balance.ConnectPref("Balance", 0);
    balance.Listeners().Add([&](const int32_t& v) { late.push_back(v); });
    EXPECT_EQ(early, (std::vector<int32_t>{250}));
    EXPECT_TRUE(late.empty());
    // The single write is the test's own SetInt above.
    EXPECT_EQ(store.Writes(), 1);  // loading wrote nothing back
    balance.SetValue(300);
    EXPECT_EQ(late, (std::vector<int32_t>{300}));
}

TEST_F(ConnectPref, TheWriterRunsBeforeLaterSubscribers) {
    ObservableData<int32_t> level = ObservableData<int32_t>().ConnectPref("Level", 0);
    int storedWhenCalled = -1;
    // Reads the store from inside the notification. It finds 4 only if the writer, attached by
    // ConnectPref, ran before this listener.
    level.Listeners().Add([&](const int32_t&) { storedWhenCalled = store.GetInt("Level", -1); });
    level.SetValue(4);
    EXPECT_EQ(storedWhenCalled, 4);
}

TEST_F(ConnectPref, EqualWritesAndTouchRewriteTheEntry) {
    ObservableData<int32_t> count = ObservableData<int32_t>().ConnectPref("Count", 3);
    // The value already equals the default 3, yet the entry is written. Skipping equal values
    // would leave the key absent.
    count.SetValue(3);
    EXPECT_EQ(store.Writes(), 1);
    count.Touch();
    EXPECT_EQ(store.Writes(), 2);
}

TEST_F(ConnectPref, ALargeTickCountSurvivesARestartExactly) {
    // Doubles are 128 apart at this size and this number is no multiple of 128, so a detour
    // through one would change it.
    const int64_t ticks = 638412345678901234;
    ObservableData<int64_t>().ConnectPref("LastTicks", 0).SetValue(ticks);
    EXPECT_EQ(store.GetString("LastTicks", ""), "638412345678901234");
    // The default of 1 differs from the stored number, so a failed load could not pass unnoticed.
    EXPECT_EQ(ObservableData<int64_t>().ConnectPref("LastTicks", 1).Value(), ticks);
}

TEST_F(ConnectPref, ATickTextThatIsNotAWholeNumberLoadsTheDefaultWithAnError) {
    // The entry with twenty digits is a whole number but exceeds the int64 maximum of
    // 9223372036854775807, and is refused like the text that is not a number.
    for (const char* text : {"abc", "1.5", "99999999999999999999", ""}) {
        log.Clear();
        store.SetString("LastTicks", text);
        EXPECT_EQ(ObservableData<int64_t>().ConnectPref("LastTicks", 42).Value(), 42) << text;
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1) << text;
        EXPECT_TRUE(log.Contains("LastTicks")) << text;
    }
}

TEST_F(ConnectPref, ARecordIsStoredAsCompactJsonOfItsFieldsInOrder) {
    ObservableData<CarState> car = ObservableData<CarState>().ConnectPref("taxi_yellow", CarState{});
    // Setting the unchanged value forces a first write, which shows how a default record looks in
    // the store.
    car.SetValue(car.Value());
    EXPECT_EQ(store.GetString("taxi_yellow", ""), R"({"unlocked":false,"gearLevel":0,"gasLevel":0})");
    car.SetValue(CarState{true, 2, 1});
    EXPECT_EQ(store.GetString("taxi_yellow", ""), R"({"unlocked":true,"gearLevel":2,"gasLevel":1})");
    // A second object on the same key sees nothing but the stored text, as after a restart.
    const CarState reloaded = ObservableData<CarState>().ConnectPref("taxi_yellow", CarState{}).Value();
    EXPECT_TRUE(reloaded.unlocked);
    EXPECT_EQ(reloaded.gearLevel, 2);
    EXPECT_EQ(reloaded.gasLevel, 1);
}

TEST_F(ConnectPref, MissingMembersKeepTheConstructorDefaults) {
    // Only car.gasLevel is given, so unlocked and gearLevel must keep the true and 2 that Tuning
    // sets, not the false and 0 of a plain CarState.
    store.SetString("tuning", R"({"title":"fast","car":{"gasLevel":7}})");
    const Tuning t = ObservableData<Tuning>().ConnectPref("tuning", Tuning{}).Value();
    EXPECT_EQ(t.speed, 1.5f);
    EXPECT_EQ(t.title, "fast");
    EXPECT_EQ(t.steps, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(t.car.unlocked);
    EXPECT_EQ(t.car.gearLevel, 2);
    EXPECT_EQ(t.car.gasLevel, 7);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(ConnectPref, NestedRecordsFloatsAndListsRoundTrip) {
    // The quote in the title has to be escaped in the JSON, and 0.1f has to be written as 0.1, not
    // with the extra digits it gets when widened to a double.
    ObservableData<Tuning>()
        .ConnectPref("tuning", Tuning{})
        .SetValue(Tuning{0.1f, "a\"b", {5}, {false, 1, 2}});
    EXPECT_EQ(
        store.GetString("tuning", ""),
        R"({"speed":0.1,"title":"a\"b","steps":[5],"car":{"unlocked":false,"gearLevel":1,"gasLevel":2}})");
    const Tuning t = ObservableData<Tuning>().ConnectPref("tuning", Tuning{}).Value();
    EXPECT_EQ(t.speed, 0.1f);
    EXPECT_EQ(t.title, "a\"b");
    EXPECT_EQ(t.car.gasLevel, 2);
}

TEST_F(ConnectPref, JsonTextThatDoesNotParseLoadsADefaultRecordAndLogsTheKey) {
    // The first text breaks off inside a literal and the last has a trailing comma, which strict
    // JSON forbids.
    for (const char* text : {R"({"unlocked":tru)", "", "not json at all", R"({"unlocked":true,})"}) {
        log.Clear();
        store.SetString("taxi_red", text);
        // The given default is {true, 1, 1}, so reading false and 0 proves that bad text yields a
        // default-constructed record instead.
        const CarState car = ObservableData<CarState>().ConnectPref("taxi_red", CarState{true, 1, 1}).Value();
        EXPECT_FALSE(car.unlocked) << text;
        EXPECT_EQ(car.gearLevel, 0) << text;
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1) << text;
        EXPECT_TRUE(log.Contains("\"taxi_red\"")) << text;
    }
}

TEST_F(ConnectPref, AHugeOrBinaryStoredRecordIsQuotedShortAndEscapedInTheLog) {
    // The opening part is 12 bytes long. With two million digits and the final byte that makes the
    // 2000013 bytes which the log line must report, though it quotes just the beginning.
    store.SetString("taxi_red", "{\"unlocked\":" + std::string(2'000'000, '7') + "\xff");
    ObservableData<CarState>().ConnectPref("taxi_red", CarState{});
    ASSERT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    const std::string& line = log.Lines()[0].text;
    EXPECT_LT(line.size(), 600u);
    EXPECT_NE(line.find("\"{\\\"unlocked\\\":777"), std::string::npos) << line;
    EXPECT_NE(line.find("…\" (2000013 bytes)"), std::string::npos) << line;
    EXPECT_EQ(line.find('\xff'), std::string::npos) << "bytes that are not text are escaped";
}

TEST_F(ConnectPref, AMemberOfTheWrongKindKeepsItsDefaultAndTheOthersLoad) {
    // A number in quotes is not converted, and 4000000000 exceeds the int32 maximum of 2147483647.
    // Each costs its own member and logs one error, while unlocked still loads.
    store.SetString("taxi_red", R"({"unlocked":true,"gearLevel":"3","gasLevel":4000000000})");
    const CarState car = ObservableData<CarState>().ConnectPref("taxi_red", CarState{}).Value();
    EXPECT_TRUE(car.unlocked);
    EXPECT_EQ(car.gearLevel, 0);
    EXPECT_EQ(car.gasLevel, 0);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("CarState.gearLevel"));
    EXPECT_TRUE(log.Contains("CarState.gasLevel"));
}

TEST_F(ConnectPref, AFloatMemberBeyondAFloatsRangeKeepsItsDefault) {
    // A valid double but far above the largest float, about 3.4e38, so the member keeps 1.5
    // instead of becoming infinite.
    store.SetString("tuning", R"({"speed":1e300,"title":"kept"})");
    const Tuning t = ObservableData<Tuning>().ConnectPref("tuning", Tuning{}).Value();
    EXPECT_EQ(t.speed, 1.5f);
    EXPECT_EQ(t.title, "kept");
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Tuning.speed"));
}

TEST_F(ConnectPref, JsonThatIsNotAnObjectLoadsADefaultRecord) {
    // This parses but is no object, so it counts as an error.
    store.SetString("taxi_red", "[1,2,3]");
    EXPECT_FALSE(ObservableData<CarState>().ConnectPref("taxi_red", CarState{}).Value().unlocked);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    log.Clear();
    // A stored null gives the same default record, but without an error.
    store.SetString("taxi_red", "null");
    EXPECT_FALSE(ObservableData<CarState>().ConnectPref("taxi_red", CarState{}).Value().unlocked);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(ConnectPref, TextThatIsNotUtf8IsStoredWithoutThrowing) {
    ObservableData<Tuning> t = ObservableData<Tuning>().ConnectPref("tuning", Tuning{});
    Tuning broken;
    // The byte 0xff cannot occur in valid UTF-8.
    broken.title = "bad \xff byte";
    EXPECT_NO_THROW(t.SetValue(broken));
    // Pins down that the readable part is stored and leaves open what takes the place of the bad
    // byte.
    EXPECT_NE(store.GetString("tuning", "").find("bad"), std::string::npos);
}
