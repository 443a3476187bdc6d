#pragma once

#include <functional>

namespace KelCommon::Core {

// A completion or result callback: no arguments, no result. May be empty.
using Callback = std::function<void()>;

}  // namespace KelCommon::Core
