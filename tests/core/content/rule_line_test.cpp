// Cutting a rules line: keyword up to the first space, lower-cased and trimmed; value untouched.
#include <gtest/gtest.h>

#include "content/rule_line.h"

namespace termix {
namespace {

struct Case {
    std::u16string line, keyword, value;
    bool hasValue;
};

class RuleLineCutting : public testing::TestWithParam<Case> {};

TEST_P(RuleLineCutting, KeywordAndValue) {
    const RuleLine r = cutRuleLine(GetParam().line);
    EXPECT_EQ(r.keyword, GetParam().keyword);
    EXPECT_EQ(r.value, GetParam().value);
    EXPECT_EQ(r.hasValue, GetParam().hasValue);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RuleLineCutting,
    testing::Values(Case{u"text Hello", u"text", u"Hello", true},
                    Case{u"TEXT Hello", u"text", u"Hello", true},
                    Case{u"Audio  a.wav", u"audio", u" a.wav", true},     // the value keeps its spaces
                    Case{u"trans Bonjour  ", u"trans", u"Bonjour  ", true},
                    Case{u" text Hello", u"", u"text Hello", true},        // a leading space: no keyword
                    Case{u"resupdate ", u"resupdate", u"", false},         // nothing after the space
                    Case{u"resupdate", u"", u"", false},                   // no space at all
                    Case{u"", u"", u"", false},
                    Case{u"\u0422\u0415\u041A\u0421\u0422 x", u"\u0442\u0435\u043A\u0441\u0442", u"x", true}));

}  // namespace
}  // namespace termix
