#pragma once

#include <string>
#include <string_view>

#include "core/text/Format.h"

namespace KelCommon::Core {

// Writes one numeric argument under a format string (the part after ':' of a format item).
// Returns false and says why in `error` when the format cannot be applied to the argument.
bool FormatNumber(const FormatArg& arg, std::string_view format, std::string& out, std::string& error);

}  // namespace KelCommon::Core
