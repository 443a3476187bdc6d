/*
 * Collects errors and unresolved references while field values are being parsed. Scopes keep
 * _pointer in step with the value being read, and Fail stamps it on each message. References are
 * queued with the pointer and node they came from, to be resolved once the tree is complete.
 */
#include "engine/prefab/FieldReader.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/json/JsonText.h"

namespace engine {

namespace {
// Past this many errors a broken file has said enough.
constexpr std::size_t kMaxErrors = 50;
}  // namespace

bool FieldReader::Fail(std::string_view message) {
    return FailAt(_pointer, message);
}

bool FieldReader::FailAt(const std::string& pointer, std::string_view message) {
    // Errors past the limit are dropped, but the result is still false.
    if (_errors.size() < kMaxErrors) {
        _errors.push_back(_label + ": " + (pointer.empty() ? std::string("/") : pointer) + ": " +
                          std::string(message));
    }
    return false;
}

bool FieldReader::Expected(std::string_view what, const nlohmann::json& found) {
    return Fail("expected " + std::string(what) + ", found " + DescribeJsonValue(found));
}

FieldReader::Scope::Scope(FieldReader& reader, std::string step)
    : _reader(reader), _length(reader._pointer.size()) {
    _reader._pointer += step;
}

FieldReader::Scope::~Scope() {
    // Cuts back to the length before the step, so scopes must end in reverse order of creation.
    _reader._pointer.resize(_length);
}

FieldReader::Scope FieldReader::At(std::string_view key) {
    return Scope(*this, JsonPointerStep(key));
}
FieldReader::Scope FieldReader::At(std::size_t index) {
    return Scope(*this, JsonPointerStep(index));
}

std::shared_ptr<const NodeLink> FieldReader::Reference(std::string_view path, ComponentTest test,
                                                       std::string typeName) {
    auto link = std::make_shared<NodeLink>();
    if (_currentNode == NodeLink::kUnresolved) {
        Fail("object references are allowed only inside prefabs");
        return link;
    }
    // The queue and the caller share one link, so filling it in later reaches the value already
    // parsed.
    _pending.push_back({_pointer, std::string(path), _currentNode, test, std::move(typeName), link});
    return link;
}

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates with malloc, and the name has been copied by now.
    std::free(demangled);
    return name;
}

}  // namespace engine
