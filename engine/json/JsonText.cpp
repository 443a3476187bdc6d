/*
 * Parses JSON with nlohmann, turns its exceptions into messages with a position, and formats
 * values and pointer steps as text. ParseJsonText parses once; when the exception has no position,
 * it runs a second pass over the same text with FailureFinder to get one. LineAndColumn then
 * converts the byte to a line and column, and Reason strips the library's own prefix. The
 * remaining functions work on their arguments alone.
 */
#include "engine/json/JsonText.h"

namespace engine {

namespace {

// nlohmann reports the byte after the fault; line and column count from 1.
void LineAndColumn(std::string_view text, std::size_t byte, std::size_t& line, std::size_t& column) {
    line = 1;
    column = 1;
    std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

// Where a parse failed when the exception does not carry it: a number beyond a double's range is
// thrown as out of range rather than as a parse error, and without a position.
class FailureFinder final : public nlohmann::json_sax<nlohmann::json> {
public:
    std::size_t byte = 0;

    // Returning true keeps the pass going up to the fault; false from any of these callbacks would
    // end it early.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Points at the first character of the token that failed, not past its end.
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::json::exception&) override {
        // Position is the count of bytes read through the token's end. For 1e999 ending at
        // position 12, the result is 12 - 5 + 1 = 8, the byte of its first digit.
        byte = token.size() < position ? position - token.size() + 1 : position;
        return false;
    }
};

std::string Reason(const std::string& what) {
    // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..."
    std::size_t colon = what.find(": ");
    if (colon != std::string::npos && what.find("parse error") < colon) return what.substr(colon + 2);
    std::size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string_view label,
                                            std::string& error) {
    auto fail = [&](std::size_t byte, const std::string& what) {
        std::size_t line = 0;
        std::size_t column = 0;
        LineAndColumn(text, byte, line, column);
        error = std::string(label) + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                ": " + Reason(what);
        return std::nullopt;
    };
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& failure) {
        // The parse_error handler must come before the one for its base class, which would
        // otherwise catch it and lose the byte.
        return fail(failure.byte, failure.what());
    } catch (const nlohmann::json::exception& failure) {
        FailureFinder finder;
        nlohmann::json::sax_parse(text.begin(), text.end(), &finder);
        return fail(finder.byte, failure.what());
    }
}

std::string DescribeJsonValue(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array of " + std::to_string(value.size());
        case nlohmann::json::value_t::null:
            return "null";
        default: {
            std::string text = value.dump();
            // Text of up to 40 bytes is kept whole; anything longer becomes 37 bytes and three
            // dots, 40 again.
            if (text.size() > 40) {
                text.resize(37);
                text.append("...");
            }
            return text;
        }
    }
}

std::string JsonPointerStep(std::string_view key) {
    std::string step = "/";
    // Escaping in one pass keeps the '~' of an added "~1" from being escaped again: a/b~c gives
    // /a~1b~0c.
    for (char c : key) {
        if (c == '~') {
            step += "~0";
        } else if (c == '/') {
            step += "~1";
        } else {
            step += c;
        }
    }
    return step;
}

std::string JsonPointerStep(std::size_t index) {
    std::string step = std::to_string(index);
    step.insert(step.begin(), '/');
    return step;
}

}  // namespace engine
