/*
 * Takes over the engine's log sink for the lifetime of an object and stores the lines in memory,
 * where tests count or search them. Captures that overlap must end in reverse order, because each
 * puts back the sink it found.
 */
#include "support/LogCapture.h"

namespace testing_support {

// _lines is declared before _previous, so the list already exists when this object becomes the
// sink.
LogCapture::LogCapture() : _previous(engine::Log::SetSink(this)) {}

LogCapture::~LogCapture() {
    engine::Log::SetSink(_previous);
}

void LogCapture::Write(engine::LogLevel level, std::string_view line) {
    // Copies the text, since the view need not outlive the call.
    _lines.push_back({level, std::string(line)});
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& line : _lines) n += line.text == text ? 1 : 0;
    return n;
}

int LogCapture::Count(engine::LogLevel level, std::string_view text) const {
    int n = 0;
    for (const auto& line : _lines) n += (line.level == level && line.text == text) ? 1 : 0;
    return n;
}

// An empty fragment matches as soon as one line is stored.
bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : _lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::CountLevel(engine::LogLevel level) const {
    int n = 0;
    for (const auto& line : _lines) n += line.level == level ? 1 : 0;
    return n;
}

}  // namespace testing_support
