/*
 * Turns a mask with numbered items and a list of arguments into text. Render walks the mask once,
 * copies plain characters and hands each single '{' to FormatItem, which parses the item, lets
 * FormatNumber write the argument and pads the result. A fault does not stop the walk: Render
 * keeps the first message and goes on. FormatList logs that message and still returns the text,
 * while CheckFormatMask makes the same walk over zeros and returns only the message.
 */
#include "core/text/Format.h"

#include <charconv>
#include <cstdlib>
#include <vector>

#include "core/text/NumberFormat.h"
#include "engine/log/Log.h"

namespace KelCommon::Core {
namespace {

constexpr int kMaxAlignment = 1000;

void SkipSpaces(std::string_view s, std::size_t& i) {
    while (i < s.size() && s[i] == ' ') ++i;
}

// Moves `i` only on success. A number too large for int fails like a missing one, and a leading
// '-' is accepted, so the callers check the range themselves.
bool ReadNumber(std::string_view s, std::size_t& i, int& value) {
    const auto result = std::from_chars(s.data() + i, s.data() + s.size(), value);
    if (result.ec != std::errc() || result.ptr == s.data() + i) return false;
    i = static_cast<std::size_t>(result.ptr - s.data());
    return true;
}

// Formats one item that starts at mask[start] == '{'. On success `end` is one past its '}'.
bool FormatItem(std::string_view mask, std::size_t start, std::span<const FormatArg> args, std::string& out,
                std::size_t& end, std::string& error) {
    std::size_t i = start + 1;
    int index = 0;
    if (!ReadNumber(mask, i, index) || index < 0) {
        error = "an item must start with an argument number";
        return false;
    }
    SkipSpaces(mask, i);
    int alignment = 0;
    if (i < mask.size() && mask[i] == ',') {
        ++i;
        SkipSpaces(mask, i);
        if (!ReadNumber(mask, i, alignment) || alignment < -kMaxAlignment || alignment > kMaxAlignment) {
            error = "a bad alignment";
            return false;
        }
        SkipSpaces(mask, i);
    }
    std::string_view format;
    if (i < mask.size() && mask[i] == ':') {
        // The format runs to the first '}', so it cannot contain that character, not even in
        // quotes.
        const auto close = mask.find('}', i);
        if (close == std::string_view::npos) {
            error = "an item without '}'";
            return false;
        }
        format = mask.substr(i + 1, close - i - 1);
        i = close;
    }
    if (i >= mask.size() || mask[i] != '}') {
        error = "an item without '}'";
        return false;
    }
    if (static_cast<std::size_t>(index) >= args.size()) {
        error = "argument {" + std::to_string(index) + "} of " + std::to_string(args.size());
        return false;
    }
    std::string text;
    if (!FormatNumber(args[static_cast<std::size_t>(index)], format, text, error)) return false;
    const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
    // The width counts bytes, and longer text is left uncut. The integer 7 under "{0,4}" gets
    // three spaces before it, under "{0,-4}" three after it.
    if (text.size() < width) {
        if (alignment < 0)
            text.append(width - text.size(), ' ');
        else
            text.insert(0, width - text.size(), ' ');
    }
    // `out` is first touched here, after the last check, so a failed item leaves nothing behind
    // and Render can copy it as written.
    out += text;
    end = i + 1;
    return true;
}

// Writes the mask with its items replaced; returns the first fault found, or an empty string.
std::string Render(std::string_view mask, std::span<const FormatArg> args, std::string& out) {
    std::string firstError;
    for (std::size_t i = 0; i < mask.size();) {
        const char c = mask[i];
        // Doubled braces are tested before items, so "{{0}}" gives the text "{0}" and uses no
        // argument.
        if ((c == '{' || c == '}') && i + 1 < mask.size() && mask[i + 1] == c) {
            out += c;
            i += 2;
        } else if (c == '{') {
            std::size_t end = 0;
            std::string error;
            if (FormatItem(mask, i, args, out, end, error)) {
                i = end;
                continue;
            }
            if (firstError.empty()) firstError = error;
            // Copy the faulty item as written so the text still shows where it went wrong.
            const auto close = mask.find('}', i);
            // Without a '}' the rest of the mask is copied, which also ends the loop.
            end = close == std::string_view::npos ? mask.size() : close + 1;
            out.append(mask.substr(i, end - i));
            i = end;
        } else {
            if (c == '}' && firstError.empty()) firstError = "a '}' without '{'";
            out += c;
            ++i;
        }
    }
    return firstError;
}

}  // namespace

std::string FormatList(std::string_view mask, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(mask.size() + 16);
    const std::string error = Render(mask, args, out);
    if (!error.empty()) engine::Log::Error("Format mask \"" + std::string(mask) + "\": " + error);
    return out;
}

std::optional<std::string> CheckFormatMask(std::string_view mask, std::size_t argCount) {
    // Zero stands in for every argument: it accepts each format a mask may give.
    const std::vector<FormatArg> zeros(argCount, FormatArg(0));
    std::string out;
    const std::string error = Render(mask, zeros, out);
    if (error.empty()) return std::nullopt;
    return error;
}

}  // namespace KelCommon::Core
