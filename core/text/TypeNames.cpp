/*
 * Turns C++ type names into dotted names, and cuts a dotted name down to its last part.
 */
#include "core/text/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace KelCommon::Core {

std::string FullNameOf(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so free must release it; on failure the raw
    // type.name() is used.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

std::string_view ShortNameOf(std::string_view fullName) {
    int depth = 0;
    std::size_t start = 0;
    // Dots inside brackets do not count: "Core.Box<Core.Item>" gives "Box<Core.Item>". The result
    // views the caller's characters and must not outlive them.
    for (std::size_t i = 0; i < fullName.size(); ++i) {
        const char c = fullName[i];
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (c == '.' && depth == 0)
            start = i + 1;
    }
    return fullName.substr(start);
}

}  // namespace KelCommon::Core
