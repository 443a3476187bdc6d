/*
 * Launches the built program through a shell, once per scenario, and judges it by its exit code
 * and printed text. For the damaged-data cases, a fresh temporary data folder is built, one file
 * in it is spoiled, and the program is pointed at it. The spoiling has to come before the launch,
 * since nothing is shared between the test and the child process except files on disk. The
 * remaining tests check that an explicitly requested scene runs despite a broken level list, and
 * that unusable flag values are refused.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "support/TempDir.h"

// The release program run as a separate process on a data folder with one file damaged, as a player
// (or a packager) meets it: the program names the file, the place and what was expected, and exits
// with an error instead of opening something else.
namespace {

const std::filesystem::path kAssets = CABYARD_TEST_SOURCE_DIR "/assets";

// The exit code stays -1 when the pipe could not be opened or the command did not exit normally;
// no test expects that value, so both count as failures.
struct Result {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

Result RunProgram(const std::string& args) {
    // The shell parses the arguments, so quoting inside them works: --prefs '' in the last test
    // reaches the program as an empty argument. Standard input is empty, so the child cannot wait
    // on the terminal.
    const std::string command = std::string(CABYARD_PROGRAM) + " " + args + " 2>&1 </dev/null";
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    // Reading to end of file before pclose keeps the child from blocking on a full pipe.
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        result.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // program is launched.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Changes only the first occurrence. A missing pattern is recorded as a test failure and the text
// comes back unchanged, so a reworded asset cannot quietly turn a case into a run on good data.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// A data folder that shares the shipped prefabs and holds its own copies of the level list and cars,
// for a case to damage one of them.
struct DataFolder {
    // Must stay declared before data, whose initializer uses it.
    testing_support::TempDir dir;
    std::filesystem::path data = dir / "data";

    DataFolder() {
        std::filesystem::create_directories(data);
        std::filesystem::create_directory_symlink(kAssets / "prefabs", data / "prefabs");
        // Copied rather than linked, because a case overwrites files in here and a write through a
        // link would land in the shipped assets.
        std::filesystem::copy(kAssets / "vehicles", data / "vehicles");
        std::filesystem::copy_file(kAssets / "layers.json", data / "layers.json");
        std::filesystem::copy_file(kAssets / "levels.json", data / "levels.json");
    }

    Result Play(const std::string& extra = "") const {
        return RunProgram("--headless --frames 5 --data " + data.string() + " --prefs " +
                          (dir / "prefs.sqlite3").string() + " " + extra);
    }
};

struct DataCase {
    const char* name;
    std::function<void(const std::filesystem::path& data)> damage;
    // Matched as a substring, so the temporary folder's changing path in front of data/ does not
    // matter.
    const char* expected;  // part of the error line: the file and the place
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const DataCase& c, std::ostream* out) {
    *out << c.name;
}

void SetLevels(const std::filesystem::path& data, const std::string& text) {
    WriteText(data / "levels.json", text);
}

class DamagedDataRun : public ::testing::TestWithParam<DataCase> {};

}  // namespace

TEST_P(DamagedDataRun, NamesTheFileAndThePlaceAndExitsWithAnError) {
    DataFolder folder;
    GetParam().damage(folder.data);
    const Result run = folder.Play();
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(GetParam().expected), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("sandbox\" "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("still being built"), std::string::npos) << run.output;
    // Play keeps its save at prefs.sqlite3 in this folder, so this is that name with .corrupt
    // added.
    EXPECT_FALSE(std::filesystem::exists(folder.dir / "prefs.sqlite3.corrupt")) << "the save is not at fault";
}

// Cases expecting just the file name leave the rest of the message open; the others also pin the
// JSON pointer and the wording. The names become test names, so they must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    LevelList, DamagedDataRun,
    ::testing::Values(
        DataCase{"Empty", [](auto& d) { SetLevels(d, ""); }, "data/levels.json"},
        DataCase{"Junk", [](auto& d) { SetLevels(d, "levels? what levels"); }, "data/levels.json"},
        DataCase{"Truncated", [](auto& d) { SetLevels(d, ReadText(kAssets / "levels.json").substr(0, 700)); },
                 "data/levels.json"},
        DataCase{"AnArray", [](auto& d) { SetLevels(d, "[]"); }, "data/levels.json"},
        DataCase{"Null", [](auto& d) { SetLevels(d, "null"); }, "data/levels.json"},
        DataCase{"NotANumber", [](auto& d) { SetLevels(d, "{\"levels\": NaN}"); }, "data/levels.json"},
        DataCase{"BadUtf8", [](auto& d) { SetLevels(d, "{\"levels\": [\"\xff\xfe\"]}"); },
                 "data/levels.json"},
        DataCase{"AnEmptyObject", [](auto& d) { SetLevels(d, "{}"); }, "data/levels.json"},
        DataCase{"LevelsAnObject", [](auto& d) { SetLevels(d, "{\"levels\": {}}"); }, "data/levels.json"},
        DataCase{"NoLevels", [](auto& d) { SetLevels(d, "{\"levels\": []}"); },
                 "data/levels.json: /levels: the level list is empty"},
        DataCase{"NoCashierRecords",
                 [](auto& d) {
                     const std::string text = ReadText(d / "levels.json");
                     // Both searches take the first match, which is why the expected message
                     // speaks of level 0. Everything from one key up to the other is swapped for
                     // an empty array, so the cashier table has to come directly before the
                     // dispatcher one in the file.
                     const size_t from = text.find("\"cashierLevels\"");
                     const size_t to = text.find("\"dispatcherLevels\"");
                     SetLevels(d, text.substr(0, from) + "\"cashierLevels\": [],\n      " + text.substr(to));
                 },
                 "data/levels.json: /levels/0/cashierLevels: level 0's cashier table is empty"},
        DataCase{"NoCarInTheFirstLevel",
                 [](auto& d) {
                     // The pattern includes the line break and indentation, so it depends on the
                     // file's layout. The list ends up empty only while this car is its sole
                     // entry.
                     SetLevels(d, Replaced(ReadText(d / "levels.json"), "\"starter_cab\"\n      ]", "]"));
                 },
                 "data/levels.json: /levels/0/vehicleData: level 0 lists no car"},
        DataCase{
            "ATankOfNothing",
            [](auto& d) {
                const std::string text = ReadText(d / "vehicles/starter_cab.json");
                const size_t gas = text.find("\"gasLevels\"");
                const size_t value = text.find("\"value\":", gas);
                // The searched key with its colon is 8 characters long, so the scan starts just
                // past it. With "value": 40, at offset 100 it starts at 108 and stops at the comma
                // at 111; the tail kept from there gives "value": 0, and the JSON stays valid.
                const size_t end = text.find_first_of(",\n}", value + 8);
                WriteText(d / "vehicles/starter_cab.json",
                          text.substr(0, value) + "\"value\": 0" + text.substr(end));
            },
            "data/vehicles/starter_cab.json: /gasLevels/0/value: the car \"starter_cab\"'s tank must be a "
            "positive number"}),
    [](const ::testing::TestParamInfo<DataCase>& param) { return std::string(param.param.name); });

TEST(DamagedDataRunSandbox, TheSandboxOpensOnlyWhenAskedForEvenWithABrokenLevelList) {
    DataFolder folder;
    SetLevels(folder.data, "");
    // The same empty level list makes the run without --scene exit with 1.
    const Result run = folder.Play("--scene sandbox");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(DamagedFlagsRun, UnusablePathsAreRefusedBeforeAnythingIsWritten) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir / "afolder");
    // Exit code 2 goes with a flag value that is unacceptable in itself, 1 with a well-formed path
    // that turns out to be a folder.
    const struct {
        std::string args;
        int exitCode;
        std::string message;
    } cases[] = {
        {"--prefs ''", 2, "cabyard: --prefs expects the path of a save file, not ''"},
        {"--prefs " + (dir / "afolder").string(), 1,
         "it is a folder or another kind of file, not a save file"},
        {"--script " + (dir / "afolder").string() + " --prefs " + (dir / "p.sqlite3").string(), 1,
         "is a folder, not a file of commands"},
        {"--scene ../levels", 2, "cabyard: --scene expects the name of a prefab inside prefabs/"},
        {"--fixed-dt 1e-30 --seconds 1", 2, "--fixed-dt expects a frame time in seconds from 0.0001 to 1"},
        {"--seconds 1e308", 2, "--seconds expects a number of seconds above 0 and at most 86400"},
    };
    for (const auto& c : cases) {
        const Result run = RunProgram("--headless " + c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "afolder")) << "a folder named as the save is left alone";
}
