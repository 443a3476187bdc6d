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

}  // namespace
