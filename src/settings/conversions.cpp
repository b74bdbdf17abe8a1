// The conversions of setting values.
#include "settings/conversions.h"

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <optional>

#include "base/failure.h"
#include "base/narrow.h"
#include "base/text.h"

namespace termix::settings {

namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int digitValue(char16_t c, int base) {
    int d = -1;
    if (c >= u'0' && c <= u'9') d = c - u'0';
    else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
    return d >= 0 && d < base ? d : -1;
}

std::u16string_view trimBlanks(std::u16string_view t) {
    while (!t.empty() && isBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
    return t;
}

// Digits of base 16 or 8 as a bit pattern: 16 bits signed, else 32 bits signed; overflow beyond.
double fromBitPattern(uint64_t bits) {
    if (bits <= 0xFFFF) return static_cast<int16_t>(static_cast<uint16_t>(bits));
    if (bits <= 0xFFFFFFFF) return static_cast<int32_t>(static_cast<uint32_t>(bits));
    throw Failure(err::kOverflow);
}

// Reads digits of the base from the start of t into bits; returns how many were read.
std::size_t readDigits(std::u16string_view t, int base, uint64_t& bits) {
    std::size_t i = 0;
    for (; i < t.size(); ++i) {
        const int d = digitValue(t[i], base);
        if (d < 0) break;
        bits = bits * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
        if (bits > 0xFFFFFFFFull) throw Failure(err::kOverflow);
    }
    return i;
}

bool hasRadixPrefix(std::u16string_view t, int& base) {
    if (t.size() < 2 || t[0] != u'&') return false;
    if (t[1] == u'H' || t[1] == u'h') base = 16;
    else if (t[1] == u'O' || t[1] == u'o') base = 8;
    else return false;
    return true;
}

double parseAscii(const std::string& ascii) {
    double v = 0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    if (ec == std::errc::result_out_of_range) throw Failure(err::kOverflow);
    if (ec != std::errc() || end != ascii.data() + ascii.size()) throw Failure(err::kTypeMismatch);
    return v;
}

// A decimal number read from the start of a text as far as it goes: [sign] digits [point digits]
// [exponent], as the text std::from_chars reads.
struct DecimalScan {
    std::string ascii;
    std::size_t digits = 0;  // digits before and after the point
    std::size_t end = 0;     // where reading stopped
};

// point: a second character taken as the decimal point besides "."; exponent: E or D with an
// optional sign and digits may follow.
DecimalScan scanDecimal(std::u16string_view t, char16_t point, bool exponent) {
    DecimalScan scan;
    std::string& ascii = scan.ascii;
    std::size_t i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-') ascii += '-';
        ++i;
    }
    for (; i < t.size() && isDigit(t[i]); ++i, ++scan.digits) ascii += static_cast<char>(t[i]);
    if (i < t.size() && (t[i] == u'.' || t[i] == point)) {
        ascii += '.';
        for (++i; i < t.size() && isDigit(t[i]); ++i, ++scan.digits) ascii += static_cast<char>(t[i]);
    }
    if (exponent && scan.digits > 0 && i < t.size() &&
        (t[i] == u'E' || t[i] == u'e' || t[i] == u'D' || t[i] == u'd')) {
        std::size_t j = i + 1;
        std::string power = "e";
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-')) power += static_cast<char>(t[j++]);
        std::size_t powerDigits = 0;
        for (; j < t.size() && isDigit(t[j]); ++j, ++powerDigits) power += static_cast<char>(t[j]);
        if (powerDigits > 0) {
            ascii += power;
            i = j;
        }
    }
    scan.end = i;
    if (!ascii.empty() && ascii.back() == '.') ascii.pop_back();
    return scan;
}

// The strict number syntax shared by whole, long, decimal and switch.
double parseNumber(std::u16string_view text) {
    std::u16string_view t = trimBlanks(text);
    int base = 10;
    if (hasRadixPrefix(t, base)) {
        uint64_t bits = 0;
        const std::size_t n = readDigits(t.substr(2), base, bits);
        if (n == 0 || n != t.size() - 2) throw Failure(err::kTypeMismatch);
        return fromBitPattern(bits);
    }
    const DecimalScan scan = scanDecimal(t, userDecimalSeparator(), false);
    if (scan.digits == 0 || scan.end != t.size()) throw Failure(err::kTypeMismatch);
    return parseAscii(scan.ascii);
}

}  // namespace

int16_t toWhole(std::u16string_view text) { return roundToInt16(parseNumber(text)); }

int32_t toLong(std::u16string_view text) { return roundToInt32(parseNumber(text)); }

float toDecimal(std::u16string_view text) { return toSingle(parseNumber(text)); }

bool toSwitch(std::u16string_view text) {
    const std::u16string_view t = trimBlanks(text);
    if (equalsIgnoreCase(t, u"true")) return true;
    if (equalsIgnoreCase(t, u"false")) return false;
    return toDecimal(t) != 0.0f;
}

float toSingle(double value) {
    if (std::isnan(value)) throw Failure(err::kOverflow);
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) throw Failure(err::kOverflow);
    return static_cast<float>(value);
}

double Val(std::u16string_view text) {
    std::u16string t;
    t.reserve(text.size());
    for (char16_t c : text)
        if (c != u' ' && c != u'\t' && c != u'\n') t += c;

    int base = 10;
    if (hasRadixPrefix(t, base)) {
        uint64_t bits = 0;
        if (readDigits(std::u16string_view(t).substr(2), base, bits) == 0) return 0;
        return fromBitPattern(bits);
    }
    const DecimalScan scan = scanDecimal(t, u'.', true);
    if (scan.digits == 0) return 0;
    const std::string& ascii = scan.ascii;
    double v = 0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    (void)end;
    if (ec == std::errc::result_out_of_range) throw Failure(err::kOverflow);
    return v;
}

char16_t userDecimalSeparator() {
    const std::lconv* conv = std::localeconv();
    if (conv && conv->decimal_point && conv->decimal_point[0] != '\0' && conv->decimal_point[1] == '\0' &&
        static_cast<unsigned char>(conv->decimal_point[0]) < 0x80)
        return static_cast<char16_t>(conv->decimal_point[0]);
    return u'.';
}

std::u16string withoutLastChar(std::u16string_view text) {
    if (text.empty()) throw Failure(err::kInvalidCall);
    return std::u16string(text.substr(0, text.size() - 1));
}

int16_t PanelFontIndex(const std::u16string& name) {
    static constexpr std::array<std::u16string_view, 14> kFonts = {
        u"arial",  u"courier", u"courier new", u"fixedsys", u"marlett",  u"modern",   u"ms sans serif",
        u"ms serif", u"small fonts", u"symbol", u"system", u"terminal", u"times new roman", u"wingdings"};
    const std::u16string lower = toLower(name);
    for (std::size_t i = 0; i < kFonts.size(); ++i)
        if (lower == kFonts[i]) return static_cast<int16_t>(i + 1);
    return 1;
}

namespace {

// One component of rgb(...): its leading number rounded to 16 bits; a component above 255 counts
// as 255, and a negative one as 0.
int32_t colourComponent(std::u16string_view text) {
    const int16_t v = roundToInt16(Val(trimSpaces(text)));
    if (v > 255) return 255;
    if (v < 0) return 0;
    return v;
}

}  // namespace

OLE_COLOR ParseColor(const std::u16string& text) {
    try {
        if (text.size() < 5) return 0;
        // Only the middle is read: the prefix and the closing character are not examined.
        std::u16string_view inner = std::u16string_view(text).substr(4, text.size() - 5);
        int32_t c[3] = {0, 0, 0};
        std::size_t k = 0;
        for (;;) {
            const std::size_t p = inner.find(u',');
            if (k == 3) return 0;  // a fourth component
            if (p == std::u16string_view::npos) {
                if (inner.empty()) return 0;  // the list ends in a comma, or is empty
                c[k] = colourComponent(inner);
                break;
            }
            c[k] = colourComponent(inner.substr(0, p));
            inner = inner.substr(p + 1);
            ++k;
        }
        return c[0] + 256 * c[1] + 65536 * c[2];
    } catch (...) {
        return 0;
    }
}

}  // namespace termix::settings
