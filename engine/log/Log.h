#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Where console lines go. The default writes to stderr; tests install a capturing sink.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

// The engine's console log. Main thread only, like everything that calls it.
namespace Log {
void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);
void Write(LogLevel level, std::string_view line);

// Installs a sink and returns the one it replaces; nullptr restores stderr.
LogSink* SetSink(LogSink* sink);

const char* LevelName(LogLevel level);
}  // namespace Log

}  // namespace engine
