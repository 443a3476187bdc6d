/*
 * Starts the real executable in a child process and checks its exit code and printed text.
 * RunProgram joins both output streams, so the tests need not care which one a message went to.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Result {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs the built program as a player's shell would.
Result RunProgram(const std::string& args) {
    const char* dir = std::getenv("CABYARD_BINARY_DIR");
    // The shell splits the arguments, so "--ads maybe" reaches the program as two. Without
    // CABYARD_BINARY_DIR the program is looked for in the working directory.
    std::string command = std::string(dir ? dir : ".") + "/cabyard " + args + " 2>&1";
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.output.append(buffer.data(), n);
    int status = pclose(pipe);
    // A child ended by a signal has no exit code and gives -1, the same as a pipe that could not
    // be opened.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace

TEST(CommandLine, AWrongFlagPrintsTheUsageAndExitsWithTwo) {
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--bogus", "cabyard: unknown option '--bogus'"},
        {"--frames", "cabyard: --frames needs a value"},
        {"--ads maybe", "cabyard: --ads expects one of ready, none, fail, not 'maybe'"},
        {"--window 10x10", "cabyard: --window expects WIDTHxHEIGHT"},
    };
    for (const auto& c : cases) {
        Result r = RunProgram(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("usage: cabyard [options]"), std::string::npos) << c.args;
    }
}

TEST(CommandLine, HelpAndVersionAnswerAndExitCleanly) {
    Result help = RunProgram("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--drive"), std::string::npos);
    Result version = RunProgram("--version");
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(version.output.rfind("cabyard ", 0), 0u) << version.output;
}
