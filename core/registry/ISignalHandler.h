#pragma once

namespace KelCommon::Core {

// Handles signals of exactly type T. A class may handle several types; derive from each handler
// (and from the interfaces that bring one) with `public virtual`, so that a handler reached along
// two paths is still one handler that dispatch can find.
template <typename T>
class ISignalHandler {
public:
    virtual ~ISignalHandler() = default;
    virtual void Signal(const T& signal) = 0;
};

}  // namespace KelCommon::Core
