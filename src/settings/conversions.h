// The conversions of setting values: whole, long, decimal, switch, and the lenient Val of colours.
//
// whole, long and decimal accept, with optional blanks around: an optional sign, digits with an
// optional fraction (the user's decimal separator or "."), or a hexadecimal (&H) or octal (&O)
// number. Hexadecimal and octal digits are bit patterns: up to 16 bits they are a signed 16-bit
// value (&HFFFF is -1), up to 32 bits a signed 32-bit value (&H8000000F is a system colour).
// Rounding is to nearest, halves to even. Every conversion throws Failure: type mismatch (13)
// for text that is no number, overflow (6) for a result outside the target's range.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/handles.h"

namespace termix::settings {

int16_t toWhole(std::u16string_view text);
int32_t toLong(std::u16string_view text);
float toDecimal(std::u16string_view text);
// True or False in any letter case, or a number as for decimal (0 false, any other true).
bool toSwitch(std::u16string_view text);

// A double as a 32-bit floating-point number; overflow (6) beyond its range.
float toSingle(double value);

// The leading number of a text: blanks, tabs and line feeds anywhere are ignored,
// reading stops at the first character that cannot continue the number, "." is the decimal
// point, &H and &O prefix hexadecimal and octal; a text without a leading number gives 0. Throws overflow (6)
// only for more than 32 bits of hexadecimal or octal digits, or beyond the range of a double.
double Val(std::u16string_view text);

// The decimal separator of the user's number format (from the C locale in force).
char16_t userDecimalSeparator();

// The text without its last character; invalid call (5) when it is empty.
std::u16string withoutLastChar(std::u16string_view text);

// A colour from rgb(r,g,b): only the text between the first four characters and the last is read,
// each component rounded and held to 0..255; 0 (black) for anything it cannot read.
OLE_COLOR ParseColor(const std::u16string& text);
// The background panel's font number of a font name, compared in lower case; 1 (Arial) when unknown.
int16_t PanelFontIndex(const std::u16string& name);

}  // namespace termix::settings
