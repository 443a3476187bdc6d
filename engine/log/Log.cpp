#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/log/Quote.h"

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

constexpr std::size_t kMostLineBytes = 2000;

}  // namespace

namespace Log {

// Every line passes here, so no caller can flood the console or hand it bytes that are not text: bytes
// that are not UTF-8 are escaped and an overlong line is cut, saying how long it was.
void Write(LogLevel level, std::string_view line) {
    LogSink& sink = g_sink ? *g_sink : DefaultSink();
    if (line.size() <= kMostLineBytes && EscapeInvalidUtf8(line).size() == line.size()) {
        sink.Write(level, line);
        return;
    }
    std::size_t keep = std::min(line.size(), kMostLineBytes);
    // Cut between characters, not inside one.
    while (keep > 0 && keep < line.size() && (static_cast<unsigned char>(line[keep]) & 0xC0) == 0x80) --keep;
    std::string shown = EscapeInvalidUtf8(line.substr(0, keep));
    if (keep < line.size()) shown += "… (a line of " + std::to_string(line.size()) + " bytes, cut)";
    sink.Write(level, shown);
}
void Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Warning(std::string_view line) {
    Write(LogLevel::Warning, line);
}
void Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

LogSink* SetSink(LogSink* sink) {
    LogSink* previous = g_sink;
    g_sink = sink;
    return previous;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "log";
}

}  // namespace Log
}  // namespace engine
