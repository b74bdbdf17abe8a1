// Fuzzes the setting value conversions (whole, long, decimal, switch, Val) and ParseColor.
#include <cmath>

#include "base/failure.h"
#include "fuzz_common.h"
#include "settings/conversions.h"
#include "tool/c_termix.h"
#include "window/frm_termix.h"

using namespace termix;
using namespace termix::settings;

namespace {

// Runs a conversion; a failure must be type mismatch or overflow, nothing else may escape.
template <typename F>
bool converts(F&& f, const char* name) {
    // Only Failure is caught; any other exception escapes and ends the run as a finding.
    try {
        f();
        return true;
    } catch (const Failure& e) {
        if (e.number() != err::kTypeMismatch && e.number() != err::kOverflow)
            fuzz::fail(name, "failed with " + std::to_string(e.number()));
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    // The low bit of the first byte picks the decoding: 01 31 00 gives "1" from raw UTF-16, 00 31
    // gives "1" from UTF-8.
    const uint8_t choice = in.byte();
    const std::u16string text = (choice & 1) ? fuzz::rawUtf16(in.rest()) : fromUtf8(in.rest());

    int16_t whole = 0;
    int32_t longValue = 0;
    float decimal = 0;
    bool on = false;
    // A refused conversion leaves its variable at the initial value, so the checks below test the
    // flag before the value.
    const bool isWhole = converts([&] { whole = toWhole(text); }, "whole");
    const bool isLong = converts([&] { longValue = toLong(text); }, "long");
    const bool isDecimal = converts([&] { decimal = toDecimal(text); }, "decimal");
    const bool isSwitch = converts([&] { on = toSwitch(text); }, "switch");

    // The conversions accept the same texts and differ only in their range.
    if (isWhole && (!isLong || longValue != whole)) fuzz::fail("whole without the same long");
    if (isLong && !isDecimal) fuzz::fail("long that is no decimal");
    // The 0.5 allows for a fraction rounded to a whole number, the relative part for float
    // precision: 2147483647 is stored as 2147483648, off by 1 where about 2148 is allowed.
    if (isLong && std::fabs(double(decimal) - double(longValue)) > 0.5 + std::fabs(double(longValue)) * 1e-6)
        fuzz::fail("long and decimal disagree", std::to_string(longValue) + " " + std::to_string(decimal));
    if (isDecimal && !isSwitch) fuzz::fail("decimal that is no switch");
    // Checked one way only: a decimal of 0 may go with either switch value.
    if (isDecimal && decimal != 0 && !on) fuzz::fail("non-zero decimal switched off");
    if (isDecimal && !std::isfinite(decimal)) fuzz::fail("decimal not finite");

    double v = 0;
    if (converts([&] { v = Val(text); }, "Val") && std::isnan(v)) fuzz::fail("Val NaN");

    // Called outside converts, so these two must give a value in range for any text; a Failure
    // here would escape.
    const OLE_COLOR colour = settings::ParseColor(text);
    if (colour < 0 || colour > 0xFFFFFF) fuzz::fail("colour out of range", std::to_string(colour));
    const int16_t font = settings::PanelFontIndex(text);
    if (font < 1 || font > 14) fuzz::fail("font index");
    return 0;
}
