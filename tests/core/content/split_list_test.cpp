// SplitList: comma-separated parts, trimmed; an empty last part is dropped.
#include <gtest/gtest.h>

#include "content/split_list.h"
#include "tool/c_termix.h"
#include "window/frm_termix.h"

namespace termix {
namespace {

struct Case {
    std::u16string text;
    int16_t count;
    std::vector<std::u16string> parts;
};

class SplitListing : public testing::TestWithParam<Case> {};

TEST_P(SplitListing, Parts) {
    std::vector<std::u16string> parts{u"old0", u"old1", u"old2", u"old3"};
    EXPECT_EQ(SplitList(GetParam().text, parts), GetParam().count);
    EXPECT_EQ(parts, GetParam().parts);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, SplitListing,
    testing::Values(Case{u"Help", 1, {u"Help"}},
                    Case{u"Help , page 2 ", 2, {u"Help", u"page 2"}},
                    Case{u"a,b,c", 3, {u"a", u"b", u"c"}},
                    Case{u"Help,", 1, {u"Help"}},                 // the empty part after the last comma is dropped
                    Case{u"a,,b", 3, {u"a", u"", u"b"}},          // an empty part between commas stays
                    Case{u",b", 2, {u"", u"b"}},
                    Case{u",", 1, {u""}},
                    Case{u"   ", 1, {u""}},
                    Case{u"", 0, {u"old0", u"old1", u"old2", u"old3"}}));  // empty: parts untouched

}  // namespace
}  // namespace termix
