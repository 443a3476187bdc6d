/*
 * Writes one argument under a format string by working on decimal digits held as text, so rounding
 * and scaling add no binary error of their own. FormatNumber sends text and empty formats to
 * PlainText, a letter with up to two digits to StandardFormat, and the rest to CustomFormat. Both
 * formatters turn the number into a Decimal, adjust its digits and let Signed add the minus last.
 * CustomFormat first has ParsePattern reduce the format to a Pattern, then shifts the point,
 * rounds, trims or pads, and groups, in that order.
 */
#include "core/text/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/base/DecimalText.h"

namespace KelCommon::Core {
namespace {

// A number as decimal digits: `whole` without leading zeros (empty for zero), `fraction` as long as
// the value's shortest text needs.
struct Decimal {
    bool negative = false;
    std::string whole;
    std::string fraction;

    bool IsZero() const {
        // Looks for a nonzero digit instead of testing for empty strings, since rounding and
        // padding can leave a fraction such as "00".
        return whole.find_first_not_of('0') == std::string::npos &&
               fraction.find_first_not_of('0') == std::string::npos;
    }
};

void StripLeadingZeros(std::string& digits) {
    // For all zeros the search gives npos, which min turns into the full length, so "000" becomes
    // empty.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
}

template <typename F>
Decimal FromFloating(F value) {
    // Fixed notation writes out every place: 1e308 alone takes 309 digits, and tiny values need a
    // long run of zeros after the point.
    char buffer[400];
    const char* end = engine::WriteDecimal(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    Decimal d;
    if (!text.empty() && text.front() == '-') {
        d.negative = true;
        text.remove_prefix(1);
    }
    const auto point = text.find('.');
    d.whole = std::string(text.substr(0, point));
    if (point != std::string_view::npos) d.fraction = std::string(text.substr(point + 1));
    StripLeadingZeros(d.whole);
    return d;
}

uint64_t Magnitude(int64_t value) {
    // Negating in unsigned arithmetic also covers the lowest int64_t, whose magnitude does not fit
    // in int64_t.
    return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

Decimal ToDecimal(const FormatArg& arg) {
    Decimal d;
    switch (arg.GetKind()) {
        case FormatArg::Kind::Signed:
            d.negative = arg.Signed() < 0;
            d.whole = std::to_string(Magnitude(arg.Signed()));
            break;
        case FormatArg::Kind::Unsigned:
            d.whole = std::to_string(arg.Unsigned());
            break;
        case FormatArg::Kind::Float:
            return FromFloating(arg.Float());
        case FormatArg::Kind::Double:
            return FromFloating(arg.Double());
        case FormatArg::Kind::Text:
            break;
    }
    // to_string gives "0" for zero; stripping it keeps the rule that a zero whole part is empty.
    StripLeadingZeros(d.whole);
    return d;
}

// Keeps at most `digits` fraction digits, rounding half away from zero.
void RoundFraction(Decimal& d, std::size_t digits) {
    if (d.fraction.size() <= digits) return;
    // The first dropped digit alone decides, and the sign is stored apart, so halves move away
    // from zero on both sides: 2.675 to two digits sees '5' and becomes 2.68.
    const bool up = d.fraction[digits] >= '5';
    d.fraction.resize(digits);
    if (!up) return;
    std::string all = d.whole + d.fraction;
    // The index is signed so that it can reach -1, which means that every digit was a 9 or that
    // there were none. With 9.995 to two digits, "999" turns into "000" and the inserted '1' makes
    // "1000", split below into 10 and 00.
    int i = static_cast<int>(all.size()) - 1;
    for (; i >= 0; --i) {
        if (all[i] != '9') {
            ++all[i];
            break;
        }
        all[i] = '0';
    }
    if (i < 0) all.insert(all.begin(), '1');
    // The split counts from the right, so an extra digit from the carry lands in the whole part.
    d.whole = all.substr(0, all.size() - digits);
    d.fraction = all.substr(all.size() - digits);
    StripLeadingZeros(d.whole);
}

// Multiplies by 10^places (negative: divides), exactly, by moving the point.
void ShiftPoint(Decimal& d, int places) {
    // Each step moves one digit across the point and supplies '0' when a side has run out: 0.256
    // by 2 gives 25.6, and 5 by -3 gives 0.005.
    for (; places > 0; --places) {
        d.whole += d.fraction.empty() ? '0' : d.fraction.front();
        if (!d.fraction.empty()) d.fraction.erase(0, 1);
    }
    for (; places < 0; ++places) {
        d.fraction.insert(d.fraction.begin(), d.whole.empty() ? '0' : d.whole.back());
        if (!d.whole.empty()) d.whole.pop_back();
    }
    StripLeadingZeros(d.whole);
}

std::string Grouped(const std::string& whole) {
    std::string out;
    const std::size_t n = whole.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes in where the digits still to come are a multiple of three: for 1234567 that
        // is before the 2 and before the 5.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    return out;
}

std::string PadLeft(std::string digits, std::size_t width, char fill) {
    if (digits.size() < width) digits.insert(0, width - digits.size(), fill);
    return digits;
}

bool IsInteger(const FormatArg& arg) {
    return arg.GetKind() == FormatArg::Kind::Signed || arg.GetKind() == FormatArg::Kind::Unsigned;
}

// NaN and the infinities read the same under every format.
bool NonFinite(const FormatArg& arg, std::string& out) {
    const double v =
        arg.GetKind() == FormatArg::Kind::Float ? static_cast<double>(arg.Float()) : arg.Double();
    if (arg.GetKind() != FormatArg::Kind::Float && arg.GetKind() != FormatArg::Kind::Double) return false;
    if (std::isnan(v))
        out = "NaN";
    else if (std::isinf(v))
        out = v > 0 ? "Infinity" : "-Infinity";
    else
        return false;
    return true;
}

std::string PlainText(const FormatArg& arg) {
    switch (arg.GetKind()) {
        case FormatArg::Kind::Signed:
            return std::to_string(arg.Signed());
        case FormatArg::Kind::Unsigned:
            return std::to_string(arg.Unsigned());
        case FormatArg::Kind::Float:
            return NumberText(arg.Float());
        case FormatArg::Kind::Double:
            return NumberText(arg.Double());
        case FormatArg::Kind::Text:
            break;
    }
    return std::string(arg.Text());
}

// Expects the digits as already rounded, so that -0.001 under F2 reads "0.00" and not "-0.00".
std::string Signed(const Decimal& d, std::string body) {
    return (d.negative && !d.IsZero() ? "-" : "") + body;
}

// A negative `precision` means that the format gave none.
bool StandardFormat(const FormatArg& arg, char letter, int precision, std::string& out, std::string& error) {
    const char upper = static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter);
    if (upper == 'G') {
        if (precision >= 0) {
            error = "G with a precision is not supported";
            return false;
        }
        out = PlainText(arg);
        return true;
    }
    if (upper == 'D' || upper == 'X') {
        if (!IsInteger(arg)) {
            error = std::string(1, letter) + " needs an integer argument";
            return false;
        }
        const std::size_t width = precision < 0 ? 0 : static_cast<std::size_t>(precision);
        if (upper == 'D') {
            const Decimal d = ToDecimal(arg);
            // The minus is not counted in the width: -5 under D3 reads "-005".
            out = Signed(d, PadLeft(d.whole.empty() ? "0" : d.whole, width, '0'));
            return true;
        }
        uint64_t bits =
            arg.GetKind() == FormatArg::Kind::Signed ? static_cast<uint64_t>(arg.Signed()) : arg.Unsigned();
        // Drops the sign extension above the argument's own width, so an int8_t of -1 gives FF and
        // not sixteen Fs. 64-bit values skip this because shifting by 64 is undefined.
        if (arg.Bits() < 64) bits &= (uint64_t{1} << arg.Bits()) - 1;
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
        std::string hex(buffer, result.ptr);
        if (letter == 'X')
            for (char& c : hex) c = static_cast<char>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
        out = PadLeft(hex, width, '0');
        return true;
    }
    if (upper == 'F' || upper == 'N') {
        // Has to come before ToDecimal, which expects the text of a finite number.
        if (NonFinite(arg, out)) return true;
        Decimal d = ToDecimal(arg);
        const std::size_t digits = precision < 0 ? 2 : static_cast<std::size_t>(precision);
        RoundFraction(d, digits);
        // RoundFraction only shortens, so missing places are filled here: 1.5 under F2 goes from
        // "5" to "50".
        d.fraction.resize(digits, '0');
        std::string whole = d.whole.empty() ? "0" : d.whole;
        if (upper == 'N') whole = Grouped(whole);
        out = Signed(d, digits > 0 ? whole + "." + d.fraction : whole);
        return true;
    }
    error = std::string("unknown format \"") + letter + "\"";
    return false;
}

// A custom pattern such as "#,##0.0#": literals may stand before and after the digits.
struct Pattern {
    std::string prefix;
    std::string suffix;
    std::size_t minWhole = 0;
    bool grouped = false;
    int scale = 0;  // powers of ten applied before rounding: +2 per '%', -3 per trailing ','
    std::size_t minFraction = 0;
    std::size_t maxFraction = 0;
    bool hasDigits = false;
};

enum class TokenKind { Literal, Zero, Hash, Point, Comma, Percent };
struct Token {
    TokenKind kind;
    std::string text;
};

// Quoted and escaped characters become Literal tokens, so a '0', '%' or ',' among them loses its
// special meaning in ParsePattern.
bool Tokenize(std::string_view format, std::vector<Token>& tokens, std::string& error) {
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        switch (c) {
            case '0':
                tokens.push_back({TokenKind::Zero, "0"});
                break;
            case '#':
                tokens.push_back({TokenKind::Hash, "#"});
                break;
            case '.':
                tokens.push_back({TokenKind::Point, "."});
                break;
            case ',':
                tokens.push_back({TokenKind::Comma, ","});
                break;
            case '%':
                tokens.push_back({TokenKind::Percent, "%"});
                break;
            case ';':
                error = "sections (';') are not supported";
                return false;
            case '\\':
                if (i + 1 == format.size()) {
                    error = "a '\\' ends the format";
                    return false;
                }
                tokens.push_back({TokenKind::Literal, std::string(1, format[++i])});
                break;
            case '\'':
            case '"': {
                const auto end = format.find(c, i + 1);
                if (end == std::string_view::npos) {
                    error = "an unterminated quote";
                    return false;
                }
                tokens.push_back({TokenKind::Literal, std::string(format.substr(i + 1, end - i - 1))});
                i = end;
                break;
            }
            default:
                tokens.push_back({TokenKind::Literal, std::string(1, c)});
        }
    }
    return true;
}

bool IsPlaceholder(const Token& t) {
    return t.kind == TokenKind::Zero || t.kind == TokenKind::Hash;
}

bool ParsePattern(std::string_view format, Pattern& p, std::string& error) {
    std::vector<Token> tokens;
    if (!Tokenize(format, tokens, error)) return false;
    // Starting `first` at the token count marks that no placeholder has been found yet.
    std::size_t first = tokens.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (IsPlaceholder(tokens[i])) {
            if (first == tokens.size()) first = i;
            last = i;
        }
    }
    for (const Token& t : tokens)
        if (t.kind == TokenKind::Percent) p.scale += 2;
    if (first == tokens.size()) {  // no digits at all: the pattern is its own text
        for (const Token& t : tokens) p.prefix += t.text;
        return true;
    }
    p.hasDigits = true;
    if (first > 0 && tokens[first - 1].kind == TokenKind::Point) --first;  // ".00"
    // Text outside the digits is kept as it is, including a '%', which both scales the number and
    // shows in the result.
    for (std::size_t i = 0; i < first; ++i) p.prefix += tokens[i].text;
    for (std::size_t i = last + 1; i < tokens.size(); ++i) p.suffix += tokens[i].text;

    bool inFraction = false;
    bool seenZero = false;
    // Commas seen since the last whole-part placeholder. What follows decides their meaning:
    // another placeholder makes them grouping, a point or the end of the digits makes them a
    // division.
    int pendingCommas = 0;
    for (std::size_t i = first; i <= last; ++i) {
        const Token& t = tokens[i];
        if (t.kind == TokenKind::Literal || t.kind == TokenKind::Percent) {
            error = "text inside the digits is not supported";
            return false;
        }
        if (t.kind == TokenKind::Point) {
            if (inFraction) {
                error = "a second '.'";
                return false;
            }
            // With "0,.0" one comma is pending here, so 1234567 is divided by 1000 and reads
            // "1234.6".
            p.scale -= 3 * pendingCommas;
            pendingCommas = 0;
            inFraction = true;
        } else if (t.kind == TokenKind::Comma) {
            if (!inFraction) ++pendingCommas;
        } else if (!inFraction) {
            if (pendingCommas > 0) p.grouped = true;
            pendingCommas = 0;
            seenZero = seenZero || t.kind == TokenKind::Zero;
            // From the first '0' on, a '#' counts as a required place as well, so "0#" asks for
            // two digits.
            if (seenZero) ++p.minWhole;
        } else {
            ++p.maxFraction;
            // The last '0' sets the minimum, so "0.#0" keeps two places while "0.0#" keeps one.
            if (t.kind == TokenKind::Zero) p.minFraction = p.maxFraction;
        }
    }
    // Commas right before the end of the whole part divide by a thousand each.
    if (!inFraction) {
        std::size_t trailing = 0;
        for (std::size_t i = last + 1; i < tokens.size() && tokens[i].kind == TokenKind::Comma; ++i)
            ++trailing;
        if (trailing > 0) {
            p.scale -= 3 * static_cast<int>(trailing);
            // These commas were the first tokens added to the suffix, one character each, and must
            // not be printed.
            p.suffix.erase(0, trailing);
        }
    }
    return true;
}

bool CustomFormat(const FormatArg& arg, std::string_view format, std::string& out, std::string& error) {
    Pattern p;
    // Parsing comes first, so a bad pattern is reported even when the value is NaN or infinite.
    if (!ParsePattern(format, p, error)) return false;
    if (NonFinite(arg, out)) return true;
    if (!p.hasDigits) {
        out = p.prefix;
        return true;
    }
    Decimal d = ToDecimal(arg);
    // Scaling has to precede rounding: 0.12345 under "0.0%" becomes 12.345 and then "12.3%", while
    // rounding first would leave 0.1 and print "10.0%".
    ShiftPoint(d, p.scale);
    RoundFraction(d, p.maxFraction);
    while (d.fraction.size() > p.minFraction && d.fraction.back() == '0') d.fraction.pop_back();
    d.fraction.resize(std::max(d.fraction.size(), p.minFraction), '0');
    // Zeros are added before grouping so that they get commas too: 5 under "0,000" reads "0,005".
    // With no '0' in the whole part, a zero there prints no digit, so 0.5 under "#.0" reads ".5".
    std::string whole = PadLeft(d.whole, p.minWhole, '0');
    if (p.grouped) whole = Grouped(whole);
    std::string body = p.prefix + whole;
    if (!d.fraction.empty()) body += "." + d.fraction;
    // The minus goes in front of the prefix, not next to the digits.
    out = Signed(d, body + p.suffix);
    return true;
}

}  // namespace

bool FormatNumber(const FormatArg& arg, std::string_view format, std::string& out, std::string& error) {
    if (arg.GetKind() == FormatArg::Kind::Text || format.empty()) {  // text ignores number formats
        out = PlainText(arg);
        return true;
    }
    // Reading format[0] relies on the return above for an empty format. A lone unknown letter is
    // taken as standard and fails there, whereas several letters such as "km" form a pattern
    // without digits and print as themselves.
    const bool standard =
        format.size() <= 3 &&
        ((format[0] >= 'A' && format[0] <= 'Z') || (format[0] >= 'a' && format[0] <= 'z')) &&
        format.substr(1).find_first_not_of("0123456789") == std::string_view::npos;
    if (standard) {
        int precision = -1;
        // Only one or two digits can be left here, so the conversion cannot fail and the precision
        // stays within 0 to 99.
        if (format.size() > 1) std::from_chars(format.data() + 1, format.data() + format.size(), precision);
        return StandardFormat(arg, format[0], precision, out, error);
    }
    return CustomFormat(arg, format, out, error);
}

}  // namespace KelCommon::Core
