#include <gtest/gtest.h>

#include <string>

#include "economy/data/VehicleData.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/PrefStore.h"
#include "engine/text/Utf8.h"
#include "support/LogCapture.h"

namespace {

// A stored car record whose bytes are not text (a damaged save): the car starts from its default
// state, and the error line that names it is valid UTF-8, the bad bytes written out as \xNN.
TEST(StoredCarRecord, BadBytesInTheRecordAreEscapedInTheLogLine) {
    engine::MemoryPrefStore store;
    engine::PrefStore* previous = engine::Prefs::SetCurrent(&store);
    store.SetString("test_cab", std::string("{\"unlocked\":\xFF\xFE tr\xC3", 18));
    testing_support::LogCapture log;
    Core::Garage::VehicleData car;
    car.name = "test_cab";
    car.ConnectState();
    engine::Prefs::SetCurrent(previous);

    EXPECT_FALSE(car.State.Value().unlocked);
    ASSERT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    const std::string& line = log.Lines().front().text;
    EXPECT_EQ(engine::EncodeUtf8(engine::DecodeUtf8(line)), line) << "valid UTF-8";
    EXPECT_NE(line.find("\\xFF\\xFE"), std::string::npos) << line;
    EXPECT_NE(line.find("\\xC3"), std::string::npos) << "a sequence cut short at the end";
    EXPECT_NE(line.find("test_cab"), std::string::npos);
}

// The escaping itself: text stays, bad bytes, control characters and backslashes are written out.
TEST(StoredCarRecord, EscapingKeepsTextAndWritesOutEverythingElse) {
    const struct {
        std::string bytes;
        std::string logged;
    } cases[] = {
        {"plain", "plain"},
        {"出租车 ✓", "出租车 ✓"},
        {"a\nb\t", "a\\x0Ab\\x09"},
        {"back\\slash", "back\\\\slash"},
        {std::string("\x80\xBF", 2), "\\x80\\xBF"},
        {std::string("\xED\xA0\x80", 3), "\\xED\\xA0\\x80"},  // a surrogate
        {std::string("\xE4\xB8", 2) + "x", "\\xE4\\xB8x"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::EscapeForLog(c.bytes), c.logged) << c.logged;
}

}  // namespace
