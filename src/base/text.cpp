// UTF-16 text helpers of the core.
#include "base/text.h"

namespace termix {

// Joins surrogate pairs into one code point and writes each code point as one to four bytes. A
// surrogate without its partner becomes U+FFFD, so the output is valid UTF-8 for any input.
std::string toUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600. The extra ++i steps over the low half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        // The lead byte tells the length and each following byte carries six bits: 0xE9 becomes C3
        // A9.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Decodes strictly and never fails: each byte that cannot start a valid sequence becomes one
// U+FFFD, and decoding resumes at the next byte.
std::u16string fromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char b = byte(i);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) { cp = b; }
        else if ((b & 0xE0) == 0xC0) { cp = b & 0x1F; extra = 1; }
        else if ((b & 0xF0) == 0xE0) { cp = b & 0x0F; extra = 2; }
        else if ((b & 0xF8) == 0xF0) { cp = b & 0x07; extra = 3; }
        else { out += u'\uFFFD'; ++i; continue; }
        // The last continuation byte must lie inside the text, so the loop below cannot read past
        // its end.
        bool ok = i + extra < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (byte(i + k) & 0x3F);
        }
        // The smallest code point that needs each length, indexed by extra. It rejects overlong
        // forms: C0 80 decodes to 0, below 0x80.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += u'\uFFFD';
            // Only the lead byte is skipped, so a good character after a cut sequence survives: E2
            // 41 gives U+FFFD and then "A".
            ++i;
            continue;
        }
        // Beyond 16 bits, split into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, giving D83D
        // and DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += extra + 1;
    }
    return out;
}

// Widens byte by byte without decoding, so text with bytes above 0x7F has to go through fromUtf8.
std::u16string fromAscii(std::string_view text) { return std::u16string(text.begin(), text.end()); }

// Maps one unit to one unit by fixed ranges, independent of the locale, so a string keeps its
// length. Characters outside these Latin, Greek and Cyrillic ranges come back unchanged.
char16_t toLowerChar(char16_t c) {
    if (c >= u'A' && c <= u'Z') return c + 32;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x138 && c != 0x149 && c != 0x178) {
        // Capital and small letters alternate here. The capital is the odd one in these two
        // stretches (0x141 to 0x142) and the even one elsewhere (0x100 to 0x101). The characters
        // excluded above do not follow the pairing.
        const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddPairs) return (c % 2 == 1) ? c + 1 : c;
        return (c % 2 == 0) ? c + 1 : c;
    }
    if (c == 0x178) return 0xFF;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

// The reverse of toLowerChar, range by range. 0xDF stays as it is, having no single-unit capital
// in these ranges.
char16_t toUpperChar(char16_t c) {
    if (c >= u'a' && c <= u'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddPairs) return (c % 2 == 0) ? c - 1 : c;
        return (c % 2 == 1) ? c - 1 : c;
    }
    // The final sigma 0x3C2 is left alone, as 32 less would give 0x3A2, which is no letter.
    if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return c - 32;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

std::u16string toLower(std::u16string_view text) {
    std::u16string out(text);
    for (auto& c : out) c = toLowerChar(c);
    return out;
}

std::u16string toUpper(std::u16string_view text) {
    std::u16string out(text);
    for (auto& c : out) c = toUpperChar(c);
    return out;
}

bool equalsIgnoreCase(std::u16string_view a, std::u16string_view b) {
    // Lengths can be compared first because folding never changes the number of units.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (toLowerChar(a[i]) != toLowerChar(b[i])) return false;
    return true;
}

// Strips U+0020 only; tabs, line ends and no-break spaces stay. Text of spaces alone gives an
// empty string.
std::u16string trimSpaces(std::u16string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == u' ') ++b;
    while (e > b && text[e - 1] == u' ') --e;
    return std::u16string(text.substr(b, e - b));
}

std::size_t findIgnoreCase(std::u16string_view hay, std::u16string_view needle, std::size_t from) {
    // An empty needle is never found, unlike with the standard find, which would report a match at
    // from.
    if (needle.empty() || needle.size() > hay.size()) return std::u16string_view::npos;
    for (std::size_t i = from; i + needle.size() <= hay.size(); ++i)
        if (equalsIgnoreCase(hay.substr(i, needle.size()), needle)) return i;
    return std::u16string_view::npos;
}

std::u16string decimalText(long long value) { return fromAscii(std::to_string(value)); }

}  // namespace termix
