// UTF-16 text helpers of the core: conversions at the 8-bit edge, case folding, trimming, searching.
#pragma once

#include <string>
#include <string_view>

namespace termix {

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view text);
// UTF-8 to UTF-16; invalid bytes become U+FFFD.
std::u16string fromUtf8(std::string_view text);
// ASCII to UTF-16 (for literals and numbers).
std::u16string fromAscii(std::string_view text);

// Simple case mapping for ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic.
char16_t toLowerChar(char16_t c);
char16_t toUpperChar(char16_t c);
std::u16string toLower(std::u16string_view text);
std::u16string toUpper(std::u16string_view text);
bool equalsIgnoreCase(std::u16string_view a, std::u16string_view b);

// Removes leading and trailing spaces (U+0020 only, as the rules and settings expect).
std::u16string trimSpaces(std::u16string_view text);

// First position of needle in hay at or after from, ignoring letter case; npos when absent or needle empty.
std::size_t findIgnoreCase(std::u16string_view hay, std::u16string_view needle, std::size_t from = 0);

// Decimal text of a number.
std::u16string decimalText(long long value);

}  // namespace termix
