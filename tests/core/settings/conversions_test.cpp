// The conversions whole, long, decimal and switch, and the lenient Val of colours, as tables.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <optional>
#include <string>

#include "base/failure.h"
#include "settings/conversions.h"

namespace termix::settings {
namespace {

// The number of the failure a conversion throws, or none.
template <typename F>
std::optional<int32_t> failureOf(F&& f) {
    // Just Failure is caught, so another exception type still fails the test. The conversion's
    // result is dropped; if nothing is thrown the caller gets nullopt, which equals no expected
    // number.
    try {
        f();
    } catch (const Failure& e) {
        return e.number();
    }
    return std::nullopt;
}

// failure counts when value is empty; the rows that convert leave it at 0 and it is not read.
struct WholeCase {
    std::u16string text;
    std::optional<int16_t> value;  // none: fails
    int32_t failure = 0;
};

class WholeTest : public testing::TestWithParam<WholeCase> {};

TEST_P(WholeTest, ConvertsOrFails) {
    const WholeCase& c = GetParam();
    if (c.value) {
        EXPECT_EQ(toWhole(c.text), *c.value);
    } else {
        EXPECT_EQ(failureOf([&] { toWhole(c.text); }), c.failure);
    }
}

// Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14. The range is checked after
// rounding, so 32767.4 passes and 32767.5, which would become 32768, overflows. Hexadecimal is
// read as 16 bits with a sign: &HFFFF is -1, &H8000 is -32768, and &H10000 no longer fits. Blanks
// and tabs may stand around a number but not inside it, and an exponent is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, WholeTest,
    testing::Values(WholeCase{u"12.5", 12}, WholeCase{u"13.5", 14}, WholeCase{u"-12.5", -12},
                    WholeCase{u"-13.5", -14}, WholeCase{u" 7 ", 7}, WholeCase{u"\t7", 7}, WholeCase{u"+3", 3},
                    WholeCase{u"0.5", 0}, WholeCase{u"1.5", 2}, WholeCase{u".5", 0}, WholeCase{u"12.", 12},
                    WholeCase{u"&H10", 16}, WholeCase{u"&h1f", 31}, WholeCase{u"&O17", 15}, WholeCase{u"&HFFFF", -1},
                    WholeCase{u"&H8000", -32768}, WholeCase{u"32767", 32767}, WholeCase{u"-32768", -32768},
                    WholeCase{u"32767.4", 32767}, WholeCase{u"40000", std::nullopt, err::kOverflow},
                    WholeCase{u"32767.5", std::nullopt, err::kOverflow},
                    WholeCase{u"&H10000", std::nullopt, err::kOverflow},
                    WholeCase{u"12abc", std::nullopt, err::kTypeMismatch},
                    WholeCase{u"abc", std::nullopt, err::kTypeMismatch},
                    WholeCase{u"", std::nullopt, err::kTypeMismatch},
                    WholeCase{u"-", std::nullopt, err::kTypeMismatch},
                    WholeCase{u".", std::nullopt, err::kTypeMismatch},
                    WholeCase{u"1.2.3", std::nullopt, err::kTypeMismatch},
                    WholeCase{u"&H", std::nullopt, err::kTypeMismatch},
                    WholeCase{u"&HG", std::nullopt, err::kTypeMismatch},
                    WholeCase{u"&O8", std::nullopt, err::kTypeMismatch},
                    WholeCase{u"1 2", std::nullopt, err::kTypeMismatch},
                    WholeCase{u"1e3", std::nullopt, err::kTypeMismatch}));

// The same rules as for whole numbers with a wider range: 40000 now passes, and 2147483648 is the
// first value above it to overflow.
TEST(Long, RangeIsThirtyTwoBits) {
    EXPECT_EQ(toLong(u"40000"), 40000);
    EXPECT_EQ(toLong(u"2147483647"), 2147483647);
    EXPECT_EQ(toLong(u"-2147483648"), INT32_MIN);
    EXPECT_EQ(toLong(u"2.5"), 2);
    EXPECT_EQ(toLong(u"&HFF"), 255);
    EXPECT_EQ(toLong(u"&H00FF0000"), 0xFF0000);
    // With the top bit set, the eight digits fill all 32 bits and give a negative number instead
    // of an overflow.
    EXPECT_EQ(toLong(u"&H8000000F"), static_cast<int32_t>(0x8000000F));  // a system colour
    EXPECT_EQ(failureOf([] { toLong(u"2147483648"); }), err::kOverflow);
    EXPECT_EQ(failureOf([] { toLong(u"&H100000000"); }), err::kOverflow);
    EXPECT_EQ(failureOf([] { toLong(u"x"); }), err::kTypeMismatch);
}

TEST(Decimal, KeepsTheFractionAndFailsBeyondTheRange) {
    EXPECT_FLOAT_EQ(toDecimal(u"0.5"), 0.5f);
    EXPECT_FLOAT_EQ(toDecimal(u" -15 "), -15.0f);
    EXPECT_FLOAT_EQ(toDecimal(u"400.5"), 400.5f);
    EXPECT_FLOAT_EQ(toDecimal(u"&H10"), 16.0f);
    // A 1 with 40 zeros is 1e40, beyond the largest float of about 3.4e38.
    EXPECT_EQ(failureOf([] { toDecimal(u"1" + std::u16string(40, u'0')); }), err::kOverflow);
    EXPECT_EQ(failureOf([] { toDecimal(u"abc"); }), err::kTypeMismatch);
}

// The three conversions run under the German locale and are compared after the old one is back,
// because the locale belongs to the whole process and would affect other tests.
TEST(Decimal, AcceptsTheUserDecimalSeparatorAndThePoint) {
    // Copied into a string, because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale returns null and changes nothing when a locale is not installed, so skipping here
    // leaves nothing to restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE"))
        GTEST_SKIP() << "no German locale installed";
    EXPECT_EQ(userDecimalSeparator(), u',');
    const float comma = toDecimal(u"2,5");
    const float point = toDecimal(u"2.5");
    const int16_t whole = toWhole(u"3,5");
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_FLOAT_EQ(comma, 2.5f);
    EXPECT_FLOAT_EQ(point, 2.5f);
    // The comma is read first and rounding follows: 3.5 goes to the even 4.
    EXPECT_EQ(whole, 4);
}

// A program starts in the C locale, where the point is the separator. The ASSERT checks this
// first, since under a comma locale the text would convert.
TEST(Decimal, CommaIsNoSeparatorInTheCLocale) {
    ASSERT_EQ(userDecimalSeparator(), u'.');
    EXPECT_EQ(failureOf([] { toDecimal(u"2,5"); }), err::kTypeMismatch);
}

// No failure number is needed, since a text that cannot be converted gives a type mismatch in each
// row.
struct SwitchCase {
    std::u16string text;
    std::optional<bool> value;
};

class SwitchTest : public testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchTest, ConvertsOrFails) {
    const SwitchCase& c = GetParam();
    if (c.value) {
        EXPECT_EQ(toSwitch(c.text), *c.value);
    } else {
        EXPECT_EQ(failureOf([&] { toSwitch(c.text); }), err::kTypeMismatch);
    }
}

// The words true and false match in any letter case; other texts are read as numbers, where
// nonzero means true. 0.25 is true, so the number is not rounded to a whole one first, which would
// give 0. "yes" and "no" are neither words nor numbers and fail.
INSTANTIATE_TEST_SUITE_P(Table, SwitchTest,
                         testing::Values(SwitchCase{u"TRUE", true}, SwitchCase{u"true", true},
                                         SwitchCase{u"True", true}, SwitchCase{u"-1", true}, SwitchCase{u"1", true},
                                         SwitchCase{u"0.25", true}, SwitchCase{u"0", false},
                                         SwitchCase{u"False", false}, SwitchCase{u"FALSE", false},
                                         SwitchCase{u"0.0", false}, SwitchCase{u"yes", std::nullopt},
                                         SwitchCase{u"no", std::nullopt}, SwitchCase{u"truex", std::nullopt}));

struct ValCase {
    std::u16string text;
    double value;
};

class ValTest : public testing::TestWithParam<ValCase> {};

TEST_P(ValTest, ReadsTheLeadingNumber) { EXPECT_DOUBLE_EQ(Val(GetParam().text), GetParam().value); }

// Unlike the strict conversions, Val reads as far as it can and gives 0 when no number starts the
// text. Blanks, tabs and line breaks are skipped even between digits, so "1\t0\n0" is 100. An
// exponent counts when it has digits: "1e2" is 100 but "1e" is 1. A comma ends the number, so
// "2,5" is 2.
INSTANTIATE_TEST_SUITE_P(Table, ValTest,
                         testing::Values(ValCase{u"12abc", 12}, ValCase{u" 1 2 ", 12}, ValCase{u"1\t0\n0", 100},
                                         ValCase{u"abc", 0}, ValCase{u"", 0}, ValCase{u"2.5", 2.5},
                                         ValCase{u"-3", -3}, ValCase{u"&H1F", 31}, ValCase{u"&o17", 15},
                                         ValCase{u"&Hxyz", 0}, ValCase{u"1e2", 100}, ValCase{u"1e", 1},
                                         ValCase{u"1.5.5", 1.5}, ValCase{u"2,5", 2}));

// The last character goes whatever it is, so a caller must know that the folder ends in a
// separator. An empty text fails instead of coming back empty.
TEST(WithoutLastChar, DropsOneCharacterAndFailsOnEmpty) {
    EXPECT_EQ(withoutLastChar(u"/lesson/tool/"), u"/lesson/tool");
    EXPECT_EQ(failureOf([] { withoutLastChar(u""); }), err::kInvalidCall);
}

}  // namespace
}  // namespace termix::settings
