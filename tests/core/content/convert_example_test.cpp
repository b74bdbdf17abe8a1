// ConvertExample: each pair of marks replaced left to right, safely whatever the settings hold.
#include <gtest/gtest.h>

#include "base/failure.h"
#include "tool/c_termix.h"
#include "window/frm_termix.h"

namespace termix {
namespace {

struct Case {
    std::u16string open, close, with1, with2, text, expected;
};

class ConvertingExamples : public testing::TestWithParam<Case> {};

TEST_P(ConvertingExamples, ReplacesEachPair) {
    auto tool = CTermix::create();
    const Case& c = GetParam();
    tool->SentSearchChar1 = c.open;
    tool->SentSearchChar2 = c.close;
    tool->SentReplaceChar1 = c.with1;
    tool->SentReplaceChar2 = c.with2;
    EXPECT_EQ(tool->ConvertExample(c.text), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, ConvertingExamples,
    testing::Values(Case{u"{", u"}", u"X", u"Y", u"a{b}c{d}", u"aXbYcXdY"},
                    Case{u"{", u"}", u"X", u"Y", u"  a{b}  ", u"aXbY"},            // trimmed first
                    Case{u"{", u"}", u"X", u"Y", u"a{b{c}d}", u"aXbXcYdY"},        // an opening mark inside a pair
                    Case{u"{", u"}", u"X", u"Y", u"no marks } here", u"no marks } here"},
                    Case{u"a", u"B", u"<", u">", u"xAyb", u"x<y>"},                // marks ignore letter case
                    Case{u"", u"", u"", u"", u" plain ", u"plain"},                 // no marks configured
                    Case{u"", u"]", u"<", u">", u"a[b]", u"a[b]"},                  // no opening mark: nothing replaced
                    Case{u"[", u"]", u"[[", u"]]", u"a[b]c[d]", u"a[[b]]c[[d]]"},  // replacements hold the marks
                    Case{u"[", u"]", u"", u"[", u"[a][b]", u"a[b["},
                    Case{u"\u00AB", u"\u00BB", u"\"", u"\"", u"\u00ABjo\u00BB", u"\"jo\""}));

TEST(ConvertExample, MissingClosingMarkFails) {
    auto tool = CTermix::create();
    tool->SentSearchChar1 = u"{";
    tool->SentSearchChar2 = u"}";
    tool->SentReplaceChar1 = u"X";
    tool->SentReplaceChar2 = u"Y";
    EXPECT_THROW(tool->ConvertExample(u"a{b}c{d"), Failure);
    tool->SentSearchChar2 = u"";  // an opening mark with no closing one configured
    EXPECT_THROW(tool->ConvertExample(u"a{b}"), Failure);
}

}  // namespace
}  // namespace termix
