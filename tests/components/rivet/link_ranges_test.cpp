// The link table: replacing overlapped links, removing inside a range, lookups and stepping.
#include <gtest/gtest.h>

#include "rivet/link_ranges.h"

namespace termix::qt {
namespace {

// Checks lookup, replacement, removal and stepping on a link table that each test builds afresh
// from three links with gaps between them. Both ends of a link are inclusive: position 4 still
// finds the link 0..4, while 5 finds nothing. Stepping goes by a link's start position, or by
// nothing at all to begin from the first or last link.
LinkRanges table() {
    LinkRanges t;
    t.add({0, 4, 1, 1});
    t.add({6, 9, 2, 1});
    t.add({12, 20, 3, 1});
    return t;
}

TEST(LinkRanges, FindsTheLinkHoldingAPosition) {
    const LinkRanges t = table();
    struct Case {
        int32_t position;
        int32_t identifier;  // 0: none
    };
    for (const Case& c : {Case{0, 1}, Case{4, 1}, Case{5, 0}, Case{6, 2}, Case{9, 2}, Case{11, 0}, Case{20, 3},
                          Case{21, 0}, Case{-1, 0}}) {
        const auto link = t.at(c.position);
        EXPECT_EQ(link ? link->identifier : 0, c.identifier) << c.position;
    }
}

TEST(LinkRanges, ANewLinkReplacesTheLinksItOverlaps) {
    LinkRanges t = table();
    // 3..7 overlaps 0..4 and 6..9, so both go whole, not just their shared part: position 0 then
    // finds nothing and 2 links remain.
    t.add({3, 7, 9, 1});
    EXPECT_EQ(t.size(), 2u);
    EXPECT_EQ(t.at(0), std::nullopt);
    EXPECT_EQ(t.at(5)->identifier, 9);
    t.add({3, 7, 10, 1});
    EXPECT_EQ(t.at(3)->identifier, 10);
}

TEST(LinkRanges, RemovesOnlyLinksInsideTheRange) {
    LinkRanges t = table();
    EXPECT_TRUE(t.removeWithin(5, 12));  // 6..9 inside; 12..20 only touched
    EXPECT_EQ(t.size(), 2u);
    EXPECT_FALSE(t.removeWithin(1, 3));
    EXPECT_TRUE(t.at(15));
}

TEST(LinkRanges, StepsForwardAndBack) {
    const LinkRanges t = table();
    EXPECT_EQ(t.next(std::nullopt)->identifier, 1);
    EXPECT_EQ(t.next(0)->identifier, 2);
    EXPECT_EQ(t.next(12), std::nullopt);
    EXPECT_EQ(t.previous(std::nullopt)->identifier, 3);
    EXPECT_EQ(t.previous(6)->identifier, 1);
    EXPECT_EQ(t.previous(0), std::nullopt);
}

}  // namespace
}  // namespace termix::qt
