#pragma once

#include <charconv>
#include <string_view>

namespace engine {

// std::from_chars and std::to_chars for floating point, which the browser build's C++ library
// lacks; where the library has them these are exactly they.

// Reads a decimal number that fills the whole of `text` (no spaces, no '+', no hexadecimal).
// False when the text is not such a number or it is out of range.
bool ParseDecimal(std::string_view text, double& out);
bool ParseDecimal(std::string_view text, float& out);

// Writes `value` as std::to_chars(first, last, value) (no form: the shortest text that reads
// back the same), with a form, or with a form and a precision. Returns the end of the text, or
// null when it does not fit.
char* WriteDecimal(char* first, char* last, double value);
char* WriteDecimal(char* first, char* last, float value);
char* WriteDecimal(char* first, char* last, double value, std::chars_format form);
char* WriteDecimal(char* first, char* last, float value, std::chars_format form);
char* WriteDecimal(char* first, char* last, double value, std::chars_format form, int precision);
char* WriteDecimal(char* first, char* last, float value, std::chars_format form, int precision);

}  // namespace engine
