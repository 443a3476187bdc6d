#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Reads JSON text; on failure `error` gets "<label>: line L, column C: <what went wrong>".
// Never throws.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string_view label,
                                            std::string& error);

// A short form of a value for error messages: "fast" with its quotes, 12, true, an object, ...
std::string DescribeJsonValue(const nlohmann::json& value);

// One step of a JSON pointer (RFC 6901): "/" + the key with '~' and '/' escaped.
std::string JsonPointerStep(std::string_view key);
std::string JsonPointerStep(std::size_t index);

}  // namespace engine
