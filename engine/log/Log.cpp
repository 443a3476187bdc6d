#include "engine/log/Log.h"

#include <cstdio>

namespace engine {
namespace {

class StderrSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view line) override {
        std::fprintf(stderr, "%s: %.*s\n", Log::LevelName(level), static_cast<int>(line.size()), line.data());
    }
};

StderrSink& DefaultSink() {
    static StderrSink sink;
    return sink;
}

LogSink* g_sink = nullptr;

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view line) { (g_sink ? *g_sink : DefaultSink()).Write(level, line); }
void Info(std::string_view line) { Write(LogLevel::Info, line); }
void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Error(std::string_view line) { Write(LogLevel::Error, line); }

LogSink* SetSink(LogSink* sink) {
    LogSink* previous = g_sink;
    g_sink = sink;
    return previous;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "log";
}

}  // namespace Log
}  // namespace engine
