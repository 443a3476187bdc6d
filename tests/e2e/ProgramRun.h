#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "app/Program.h"
#include "support/TempDir.h"

namespace e2e {

// Runs the real program in this process on the shipped assets with a save file of its own,
// feeding it driver commands and collecting its replies.
struct ProgramRun {
    testing_support::TempDir dir;
    std::vector<nlohmann::json> replies;
    int exitCode = -1;

    std::filesystem::path Prefs() const { return dir / "prefs.sqlite3"; }

    int Run(std::vector<std::string> args, const std::vector<nlohmann::json>& commands = {}) {
        args.push_back("--prefs");
        args.push_back(Prefs().string());
        auto parsed = app::ParseOptions(args);
        if (!parsed.error.empty()) {
            ADD_FAILURE() << parsed.error;
            return -1;
        }
        std::stringstream in;
        for (const auto& command : commands) in << command.dump() << "\n";
        std::stringstream out;
        app::Program program(parsed.options, in, out);
        exitCode = program.Run();
        replies.clear();
        std::string line;
        while (std::getline(out, line)) replies.push_back(nlohmann::json::parse(line));
        return exitCode;
    }
};

// A command as the driver reads it.
inline nlohmann::json Cmd(const char* name, nlohmann::json args = nlohmann::json::object()) {
    args["cmd"] = name;
    return args;
}

}  // namespace e2e
