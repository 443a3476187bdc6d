#include <gtest/gtest.h>

#include "engine/automation/Driver.h"
#include "engine/automation/PrefCommands.h"
#include "engine/automation/SceneCommands.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"

namespace {

// Keeps time at 50 frames a second without running a game, so a test can tell exactly how far a
// command moved it.
class CountingHost final : public engine::DriverHost {
public:
    void AdvanceFrames(long frames) override {
        _frames += frames;
        _seconds += frames * 0.02;
    }
    // Adding 0.5 before the cast rounds to the nearest frame. Without it, a quotient that comes
    // out slightly below a whole number would lose a frame. One second gives 50 frames.
    void AdvanceSeconds(double seconds) override { AdvanceFrames(static_cast<long>(seconds / 0.02 + 0.5)); }
    long FrameCount() const override { return _frames; }
    double GameSeconds() const override { return _seconds; }

private:
    long _frames = 0;
    double _seconds = 0;
};

// Parsing throws on anything that is not JSON, so each use also checks that the driver answered
// with well-formed text.
nlohmann::json Reply(engine::Driver& driver, std::string_view line) {
    return nlohmann::json::parse(driver.HandleLine(line));
}

}  // namespace

TEST(Driver, EveryLineGetsAReplyMalformedOnesIncluded) {
    CountingHost host;
    engine::Driver driver(host);
    struct Case {
        const char* line;
        const char* error;  // empty: ok
    };
    const Case cases[] = {
        {R"({"cmd":"frames","n":5})", ""},
        {R"({"cmd":"seconds","s":1})", ""},
        {R"(not json)", "command: line 1, column 2: "},
        {R"([1,2])", "a command is a JSON object"},
        {R"({"n":5})", "missing \"cmd\""},
        {R"({"cmd":"fly"})", "unknown command \"fly\""},
        {R"({"cmd":"frames"})", "missing argument \"n\""},
        {R"({"cmd":"frames","n":"many"})", "\"n\" must be a number"},
        {R"({"cmd":"frames","n":1.5})", "\"n\" must be a whole number"},
        {R"({"cmd":"seconds","s":-2})", "\"s\" must be a number of seconds"},
    };
    for (const auto& c : cases) {
        auto reply = Reply(driver, c.line);
        ASSERT_TRUE(reply.contains("ok")) << c.line;
        // An empty error text marks a line that should succeed.
        if (*c.error == 0) {
            EXPECT_TRUE(reply["ok"].get<bool>()) << c.line << " " << reply.dump();
        } else {
            EXPECT_FALSE(reply["ok"].get<bool>()) << c.line;
            // Looks for the text anywhere in the message, so the JSON parser's own wording may
            // follow the position it reports.
            EXPECT_NE(reply["error"].get<std::string>().find(c.error), std::string::npos)
                << c.line << " → " << reply["error"];
        }
    }
    // 5 frames from the first line and 50 from the one second. The refused lines, the negative
    // duration among them, must have added nothing.
    EXPECT_EQ(host.FrameCount(), 55);
}

TEST(Driver, AdvancesTheHostAndQuits) {
    CountingHost host;
    engine::Driver driver(host);
    auto reply = Reply(driver, R"({"cmd":"frames","n":10})");
    // The reply carries the host's frame count after the advance.
    EXPECT_EQ(reply["frame"], 10);
    EXPECT_FALSE(driver.QuitRequested());
    EXPECT_TRUE(Reply(driver, R"({"cmd":"quit"})")["ok"].get<bool>());
    EXPECT_TRUE(driver.QuitRequested());
}

TEST(Driver, FindsReadsAndTeleportsSceneObjects) {
    engine::ManualClock clock;
    engine::World world(clock);
    auto& car = world.CreateObject("Car");
    world.CreateObject("Wheel", &car);
    // Two wheels with the same name and parent share the path Car/Wheel, and find has to list both
    // rather than stop at the first.
    world.CreateObject("Wheel", &car);
    CountingHost host;
    engine::Driver driver(host);
    // Before this call the driver has no link to the world; find, teleport and transform are added
    // here.
    engine::RegisterSceneCommands(driver, world);

    auto found = Reply(driver, R"({"cmd":"find","name":"Wheel"})");
    ASSERT_EQ(found["paths"].size(), 2u);
    EXPECT_EQ(found["paths"][0], "Car/Wheel");

    EXPECT_TRUE(
        Reply(driver, R"({"cmd":"teleport","path":"Car","position":[1,2,3],"rotation":[0,90,0]})")["ok"]);
    auto t = Reply(driver, R"({"cmd":"transform","path":"Car"})");
    EXPECT_FLOAT_EQ(t["position"][0].get<float>(), 1.0f);
    EXPECT_FLOAT_EQ(t["position"][2].get<float>(), 3.0f);
    // The rotation is given in degrees, and forward is the direction the object's +z axis points.
    EXPECT_NEAR(t["forward"][0].get<float>(), 1.0f, 1e-5f);  // a yaw of 90 turns +z towards +x

    auto missing = Reply(driver, R"({"cmd":"transform","path":"Bus"})");
    EXPECT_FALSE(missing["ok"]);
    EXPECT_EQ(missing["error"], "no object at \"Bus\"");
    // Two numbers instead of three: the position is refused as a whole and not filled up with a
    // zero.
    auto badVec = Reply(driver, R"({"cmd":"teleport","path":"Car","position":[1,2]})");
    EXPECT_EQ(badVec["error"], "\"position\" must be [x, y, z], each within a million");
    // 1e300 is a valid double but far outside the limit of a million. 1e400 below does not even
    // fit a double, so it tests a different way of failing.
    auto farAway = Reply(driver, R"({"cmd":"teleport","path":"Car","position":[1e300,0,0]})");
    EXPECT_FALSE(farAway["ok"].get<bool>());
    auto overflow = Reply(driver, R"({"cmd":"teleport","path":"Car","position":[1e400,0,0]})");
    EXPECT_FALSE(overflow["ok"].get<bool>());
    // After three refused teleports the car is still at the x = 1 set by the good one.
    EXPECT_FLOAT_EQ(Reply(driver, R"({"cmd":"transform","path":"Car"})")["position"][0].get<float>(), 1.0f);
}

// Values that equal one of the probing defaults (0 and 1), an empty string: each read back as the
// kind it was stored as.
TEST(Driver, PrefTellsTheStoredKindOfEachKey) {
    engine::MemoryPrefStore store;
    store.SetInt("Zero", 0);
    store.SetInt("One", 1);
    store.SetFloat("Half", 0.5f);
    store.SetFloat("FloatOne", 1.0f);
    store.SetString("Empty", "");
    // Looks like a number but was stored as text, so it must come back as a string and not as 12.
    store.SetString("Digits", "12");
    // Preferences go through one current store shared by the program. The former one is kept so
    // that it can be put back at the end.
    engine::PrefStore* previous = engine::Prefs::SetCurrent(&store);
    CountingHost host;
    engine::Driver driver(host);
    engine::RegisterPrefCommands(driver);
    struct Case {
        const char* key;
        nlohmann::json expected;
    };
    const Case cases[] = {
        {"Zero", {{"type", "int"}, {"value", 0}}},      {"One", {{"type", "int"}, {"value", 1}}},
        {"Half", {{"type", "float"}, {"value", 0.5}}},  {"FloatOne", {{"type", "float"}, {"value", 1.0}}},
        {"Empty", {{"type", "string"}, {"value", ""}}}, {"Digits", {{"type", "string"}, {"value", "12"}}},
    };
    for (const auto& c : cases) {
        // The key is pasted into the JSON unescaped, so keys in this table must not contain quotes
        // or backslashes.
        auto reply = Reply(driver, std::string(R"({"cmd":"pref","key":")") + c.key + "\"}");
        EXPECT_TRUE(reply["exists"].get<bool>()) << c.key;
        EXPECT_EQ(reply["type"], c.expected["type"]) << c.key;
        EXPECT_EQ(reply["value"], c.expected["value"]) << c.key;
    }
    // Compares the whole object: an absent key is no error, and the reply must carry neither a
    // type nor a value.
    EXPECT_EQ(Reply(driver, R"({"cmd":"pref","key":"Absent"})"),
              (nlohmann::json{{"ok", true}, {"key", "Absent"}, {"exists", false}}));
    EXPECT_FALSE(Reply(driver, R"({"cmd":"pref","key":""})")["ok"].get<bool>());
    // The store is a local variable, so it must stop being the current one before the test returns
    // and destroys it.
    engine::Prefs::SetCurrent(previous);
}
