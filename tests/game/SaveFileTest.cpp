/*
 * Plays a first launch through the tutorial into level 1, stops the program and checks the save
 * file, then starts again a day later from the same file. The first run lives in a block of its
 * own, so its game and store are gone before the file is read. The reading goes through plain
 * SQLite, not the store, so that it shows what really reached the disk. The second run then has to
 * agree with those rows and with the values noted just before the stop.
 */
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "core/signals/SignalTriggerZone.h"
#include "economy/data/VehicleData.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "game/states/SGameGaragePlay.h"
#include "game/states/SGameTutorialGarage.h"
#include "presentation/sound/ModelBGM.h"
#include "support/TempDir.h"
#include "tests/game/GameFixture.h"

namespace game_tests {
namespace {

using namespace Core::Game;

// Every row of the save file as "<kind>|<value>", read through a connection of its own.
std::map<std::string, std::string> ReadSaveFile(const std::filesystem::path& path) {
    // Failures are recorded with ADD_FAILURE, since ASSERT macros cannot be used in a function
    // that returns a value. The caller then gets whatever rows were read, possibly none.
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    // Read-only mode keeps a missing file an error; it is not created empty. SQLite may hand back
    // a connection even when opening fails, so the error path closes it too.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path;
        sqlite3_close(db);
        return rows;
    }
    // SQLite calls this once per row with the columns in the order of the SELECT. An SQL NULL
    // arrives as a null pointer, which must not be turned into a string, and returning anything
    // but 0 would abort the query.
    auto collect = [](void* out, int, char** values, char**) {
        (*static_cast<std::map<std::string, std::string>*>(out))[values[0]] =
            std::string(values[1]) + "|" + (values[2] ? values[2] : "NULL");
        return 0;
    };
    char* error = nullptr;
    if (sqlite3_exec(db, "SELECT key, type, value FROM prefs", collect, &rows, &error) != SQLITE_OK) {
        ADD_FAILURE() << (error ? error : "query failed");
        // The message was allocated by SQLite and has to be released with its own function; a null
        // pointer is accepted.
        sqlite3_free(error);
    }
    sqlite3_close(db);
    return rows;
}

class SaveFileTest : public ::testing::Test {
protected:
    testing_support::LogCapture log;
    testing_support::TempDir dir;
    // Built from the temporary folder, so it has to be declared after it.
    std::filesystem::path path = dir / "prefs.sqlite3";
};

// A first launch played through the tutorial into level 1: staff hired, a car bought, a ride
// finished; then the program stops in the garage.
TEST_F(SaveFileTest, TheSaveHoldsEveryKeyAndARestartADayLaterResumesWithTheCashierFull) {
    const std::string sedan = "test_sedan";
    int64_t stoppedAtTicks = 0;
    int64_t lastTicks = 0;
    int32_t lastCash = 0;
    {
        // Destroyed in reverse order at the end of the block: the run uninstalls its modules while
        // the store is still open and installed, and the store goes last.
        engine::SqlitePrefStore store(path);
        ASSERT_TRUE(store.IsPersistent());
        engine::ManualClock clock;
        GameRun run(store, clock);
        run.Boot();
        run.Run(2.5);  // past the music switch's two seconds
        ASSERT_EQ(run.StateName(), "SGameTutorialCity");
        auto* music = run.Find<Core::Audio::ModelBGM>();
        music->Signal(std::string("sound"));  // off and on again: a choice is only stored when made
        music->Signal(std::string("sound"));
        run.Send(City::SignalTriggerZone{"garage"});
        run.Run(0.5);
        ASSERT_TRUE(run.In<SGameTutorialGarage>());
        ASSERT_TRUE(run.Idle().Driver().Hire());
        // What the free car's stand does on its first refresh, and what its "race" button does.
        const Core::Garage::VehicleData& starter = *run.Garage().ListVehicle()[0];
        // Buying unlocks the car, SelectCar makes it the garage's current one, and the signal
        // starts the drive.
        ASSERT_TRUE(starter.Purchase());
        run.Garage().SelectCar(starter);
        run.Send(Garage::SignalSelectCar(starter));
        run.Run(0.5);
        ASSERT_EQ(run.StateName(), "SGameCityPlay");
        run.Find<TestRideCounter>()->Increase();
        run.Send(City::SignalTriggerZone{"garage"});
        run.Send(Core::UI::PopupResponse::Accept);
        run.Run(0.5);
        ASSERT_TRUE(run.In<SGameGaragePlay>());

        // Pays for the two hires, the parking upgrade and the second car below.
        run.Balance().Receive(400);
        ASSERT_TRUE(run.Idle().Dispatcher().Hire());
        ASSERT_TRUE(run.Garage().Mechanic().Hire());
        ASSERT_TRUE(run.Garage().Parking().Upgrade());
        ASSERT_TRUE(run.Garage().ListVehicle()[1]->Purchase());
        run.Garage().SelectCar(*run.Garage().ListVehicle()[1]);
        run.Run(10.0, 0.5);
        run.Idle().Cashier().Collect();
        run.Run(5.0, 0.5);
        // The five seconds since the collection give it something to bank. The assertion below
        // makes sure that the saved LastCash is a real amount and not a zero that would match by
        // chance.
        run.Idle().Cashier().UpdateOrigin();  // bank a little, as a rate change would
        lastTicks = run.Idle().Cashier().LastTicks().Value();
        lastCash = run.Idle().Cashier().LastCash().Value();
        ASSERT_GT(lastCash, 0);
        // Noted here because the clock ends with this block, and the second run has to start from
        // this moment.
        stoppedAtTicks = clock.UtcTicks();
    }

    // Each row reads as type and value, so a key saved under the wrong type fails as well. Balance
    // and Rating are left out of the table, as their amounts follow from prices and earnings.
    const auto rows = ReadSaveFile(path);
    const std::map<std::string, std::string> expected = {
        {"CurLevel", "int|1"},
        {"TutorialState", "int|2"},
        {"TotalRideCount", "int|2"},
        {"LevelComplete", "int|0"},
        {"CashierLevel", "int|0"},
        {"LastTicks", "string|" + std::to_string(lastTicks)},
        {"LastCash", "int|" + std::to_string(lastCash)},
        {"DriverLevel", "int|0"},
        {"DriverCount", "int|1"},
        {"DispatcherLevel", "int|0"},
        {"DispatcherCount", "int|1"},
        {"SelectedCar", "int|1"},
        {"ParkingLevel", "int|1"},
        {"MechanicLevel", "int|0"},
        {"MechanicCount", "int|1"},
        {"test_starter", R"(string|{"unlocked":true,"gearLevel":0,"gasLevel":0})"},
        {sedan, R"(string|{"unlocked":true,"gearLevel":0,"gasLevel":0})"},
        {"__ride_counter", "int|1"},
        {"__sound_enabled", "int|1"},
    };
    for (const auto& [key, value] : expected) {
        const auto found = rows.find(key);
        // Has to stop the test, as the next line dereferences the iterator.
        ASSERT_NE(found, rows.end()) << key << " is not in the save";
        EXPECT_EQ(found->second, value) << key;
    }
    ASSERT_TRUE(rows.contains("Balance"));
    ASSERT_TRUE(rows.contains("Rating"));
    // Only the type is checked here; the amounts are kept as text and compared with what the
    // second run loads.
    EXPECT_EQ(rows.at("Balance").rfind("int|", 0), 0u);
    EXPECT_EQ(rows.at("Rating").rfind("int|", 0), 0u);
    const std::string balance = rows.at("Balance");
    const std::string rating = rows.at("Rating");

    // The next day: the same file, the wall clock a day on.
    engine::SqlitePrefStore store(path);
    // Exactly 86,400 seconds after the stop, counted in ticks.
    engine::ManualClock clock(stoppedAtTicks + 86'400 * engine::kTicksPerSecond);
    GameRun run(store, clock);
    run.Boot();
    run.Run(1.5);
    ASSERT_TRUE(run.In<SGameGaragePlay>()) << run.StateName();
    EXPECT_EQ(run.Game().CurLevel().Value(), 1);
    // The day's earnings wait in the cashier until collected, so the balance must equal the saved
    // one.
    EXPECT_EQ("int|" + std::to_string(run.Balance().Observable().Value()), balance);
    EXPECT_EQ("int|" + std::to_string(run.Rating().Rating().Value()), rating);
    EXPECT_EQ(run.Idle().Driver().Count().Value(), 1);
    EXPECT_EQ(run.Garage().Parking().Level().Value(), 1);
    EXPECT_EQ(run.Garage().CurrentVehicle()->name, sedan);
    EXPECT_TRUE(run.Garage().CurrentVehicle()->State.Value().unlocked);
    // Starting up must not move the cashier's origin, because the time away is measured from it.
    EXPECT_EQ(run.Idle().Cashier().LastTicks().Value(), lastTicks);
    // A day of one driver, one dispatcher and one mechanic fills level 1's first cashier (200).
    EXPECT_EQ(run.Idle().Cashier().PendingCash(), 200);
    EXPECT_EQ(run.Find<TestRideCounter>()->counter.Count().Value(), 1);
}

}  // namespace
}  // namespace game_tests
