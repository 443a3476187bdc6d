#include "core/signals/CommandSet.h"

#include "engine/log/Log.h"

namespace KelCommon::Core {

bool CommandSet::Has(std::string_view command) const {
    for (std::size_t i = 0; i < _count; ++i)
        if (_names[i] == command) return true;
    return false;
}

std::string CommandSet::Names() const {
    std::string names;
    for (std::size_t i = 0; i < _count; ++i) names += (i ? ", " : "") + std::string(_names[i]);
    return names;
}

bool CommandSet::Accept(std::string_view command, std::string_view where) const {
    if (Has(command)) return true;
    // A command is a short word; whatever came is quoted no longer than a line can hold.
    constexpr std::size_t kLongest = 80;
    const std::string shown =
        command.size() > kLongest ? std::string(command.substr(0, kLongest)) + "…" : std::string(command);
    engine::Log::Warning(std::string(_receiver) + (where.empty() ? "" : " at " + std::string(where)) +
                         ": unknown command \"" + shown + "\" (it takes: " + Names() + ")");
    return false;
}

}  // namespace KelCommon::Core
