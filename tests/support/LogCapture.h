#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace testing_support {

struct LogLine {
    engine::LogLevel level;
    std::string text;
};

// Collects every console line written while it lives, then puts the previous sink back.
class LogCapture final : public engine::LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(engine::LogLevel level, std::string_view line) override;

    const std::vector<LogLine>& Lines() const { return _lines; }
    // How many lines equal `text` exactly (at any level).
    int Count(std::string_view text) const;
    int Count(engine::LogLevel level, std::string_view text) const;
    // True when some line contains `fragment`.
    bool Contains(std::string_view fragment) const;
    int CountLevel(engine::LogLevel level) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<LogLine> _lines;
    engine::LogSink* _previous;
};

}  // namespace testing_support
