#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "engine/log/Log.h"

// What every fuzz target shares: the input as text, a quiet log, the shipped assets and a scratch
// folder of its own.
namespace fuzzing {

inline std::string_view AsText(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Bad input logs an error line per run; thousands of runs a second would drown the fuzzer's own
// report. Lines are still built (their code runs), just not printed.
class QuietLog final : public engine::LogSink {
public:
    QuietLog() { engine::Log::SetSink(this); }
    ~QuietLog() override { engine::Log::SetSink(nullptr); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
    void Write(engine::LogLevel level, std::string_view line) override {
        if (level != engine::LogLevel::Info) _lastProblem.assign(line.substr(0, 400));
    }
    // The last warning or error, to say why a check failed.
    const std::string& LastProblem() const { return _lastProblem; }

private:
    std::string _lastProblem;
};

inline std::filesystem::path AssetsFolder() {
    return CABYARD_FUZZ_ASSETS_DIR;
}

// A folder only this process writes to, emptied at start; in memory where the machine has a
// memory file system, since some targets write a file every run.
inline std::filesystem::path ScratchFolder(std::string_view target) {
    std::error_code error;
    const auto base = std::filesystem::is_directory("/dev/shm", error)
                          ? std::filesystem::path("/dev/shm")
                          : std::filesystem::temp_directory_path();
    const auto folder = base / ("cabyard-fuzz-" + std::string(target) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A failed check of a target's own: abort so the fuzzer keeps the input.
[[noreturn]] inline void Fail(std::string_view what) {
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace fuzzing
