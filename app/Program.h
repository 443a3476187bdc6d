#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "app/Options.h"

namespace engine {
class Driver;
}

namespace app {

// One run of the game, from the command line's options to the exit code: opens the save,
// the window (or none), builds the world and its systems, loads the game or a single scene,
// runs the loop (free, driven by automation commands, or until --frames / --seconds), and
// shuts everything down in order.
class Program {
public:
    Program(Options options, std::istream& commands, std::ostream& out);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    int Run();

private:
    struct Parts;
    // Each step logs what went wrong and returns false.
    bool OpenSave();
    bool MakeWorld(const std::filesystem::path& data);
    bool OpenDisplay();
    // The window size the player last left, or the usual portrait size.
    glm::ivec2 StoredWindowSize() const;
    bool LoadContent(const std::filesystem::path& data);
    // The automation driver with every command registered, kept for the rest of the run.
    engine::Driver& MakeDriver();
    bool RunDriven();
    bool TakeScreenshot();
    bool SaveScreenshot(const std::string& path, std::string& error);
    // Pulls the save's wall-clock stamps back to the real time after a run that went faster.
    void SettleWallClock() const;
    // One line for whoever watches or measures the run: frames, game time, wall time, memory.
    void ReportRun(double wallSeconds) const;

    Options _options;
    std::istream& _commands;
    std::ostream& _out;
    std::unique_ptr<Parts> _parts;
};

// main()'s body: parses the arguments, prints usage on errors (exit 2), runs the program.
int RunMain(int argc, char** argv);

}  // namespace app
