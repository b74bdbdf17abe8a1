// Choosing near-miss competitor words, and reading which phrase words a best path through the
// variants said.
#include <gtest/gtest.h>

#include "near_words.h"
#include "variant_grammar.h"

using namespace termix::speechrec;

TEST(NearWords, PhoneDistanceCountsChangedAddedAndDroppedPhones) {
    EXPECT_EQ(phoneDistance("T UW", "T UW"), 0);
    EXPECT_EQ(phoneDistance("HH EH L OW", "Y EH L OW"), 1);
    EXPECT_EQ(phoneDistance("T UW", "T EH N"), 2);
    EXPECT_EQ(phoneDistance("L EH F T", "R AY T"), 3);
    EXPECT_EQ(phoneDistance("", "AH"), 1);
}

TEST(NearWords, NeighboursBySoundAndFrequentWordsButNeverTheWordOrAHomophone) {
    const Pronunciations candidates{
        {"two", {"T UW"}},       {"too", {"T UW"}},        {"ten", {"T EH N"}},   {"tune", {"T UW N"}},
        {"the", {"DH AH", "DH IY"}}, {"yes", {"Y EH S"}}, {"zebra", {"Z IY B R AH"}},
        {"understanding", {"AH N D ER S T AE N D IH NG"}}};
    // "the" and "yes" are frequent; "zebra" and the long word are not ranked.
    const std::unordered_map<std::string, int> rank{{"the", 0}, {"yes", 1}, {"two", 2}, {"too", 3}, {"ten", 4}};
    const NearWordFinder finder(candidates, rank);
    const auto choice = finder.find("two", {"T UW"});
    const auto& near = choice.words;
    auto has = [&near](const char* w) { return std::find(near.begin(), near.end(), w) != near.end(); };
    EXPECT_FALSE(has("two"));  // the word itself
    EXPECT_FALSE(has("too"));  // said the same
    EXPECT_TRUE(has("tune"));  // one phone added
    EXPECT_TRUE(has("ten"));   // two phones apart, and ranked
    EXPECT_TRUE(has("the"));   // frequent, of a near length
    EXPECT_TRUE(has("yes"));
    EXPECT_FALSE(has("zebra"));          // neither near nor ranked
    EXPECT_FALSE(has("understanding"));  // far too long
    // The closest first.
    ASSERT_FALSE(near.empty());
    EXPECT_EQ(near.front(), "tune");
    EXPECT_EQ(choice.neighbours, 1u);  // "tune"; "ten" (two phones from a two-phone word) is frequent
}

// The word without its first sound is no competitor, frequent or near ("aunt" for "can't": after
// another word its first sound hides in the end of the word before); without its last sound it
// is ("can", the near miss a learner makes).
TEST(NearWords, NeverTheWordWithoutItsFirstSound) {
    const Pronunciations candidates{{"aunt", {"AE N T"}}, {"can", {"K AE N"}}, {"cat", {"K AE T"}}, {"on", {"AA N"}}};
    const std::unordered_map<std::string, int> rank{{"on", 0}, {"can", 1}, {"aunt", 2}};
    const NearWordFinder finder(candidates, rank);
    EXPECT_EQ(finder.find("can't", {"K AE N T"}).words, (std::vector<std::string>{"can", "cat"}));
    EXPECT_EQ(finder.find("john", {"JH AA N"}).words, (std::vector<std::string>{"can", "aunt"}));  // frequent, not "on"
}

// A neighbour with only its vowels changed counts among the dearer words of another sound, after
// the words of a related meaning.
TEST(NearWords, ANeighbourWithOnlyItsVowelsChangedComesAfterTheNeighbours) {
    const Pronunciations candidates{{"tone", {"T OW N"}}, {"ten", {"T EH N"}}, {"torn", {"T AO R N"}}, {"burn", {"B ER N"}}};
    const NearWordFinder finder(candidates, {});
    const auto choice = finder.find("turn", {"T ER N"});
    // "torn" changes a vowel and adds a phone: a neighbour still.
    EXPECT_EQ(choice.words, (std::vector<std::string>{"burn", "torn", "ten", "tone"}));
    EXPECT_EQ(choice.neighbours, 2u);
}

TEST(NearWords, LimitsBoundTheChoice) {
    Pronunciations candidates;
    std::unordered_map<std::string, int> rank;
    for (int i = 0; i < 50; ++i) {
        const std::string w = "w" + std::to_string(i);
        candidates[w] = {i % 2 ? "K AE T" : "B AE D"};  // one and two phones from "cab"
        rank[w] = i;
    }
    const NearWordFinder finder(candidates, rank);
    const auto near = finder.find("cab", {"K AE B"}, NearWordLimits{3, 5});
    // The three closest neighbours, then the five most frequent not chosen already.
    EXPECT_EQ(near.words, (std::vector<std::string>{"w1", "w3", "w5", "w0", "w2", "w4"}));
    EXPECT_EQ(near.neighbours, 3u);
}

TEST(NearWords, WordsOfARelatedMeaningComeAfterTheNeighboursInSound) {
    const Pronunciations candidates{
        {"open", {"OW P AH N"}}, {"opened", {"OW P AH N D"}}, {"close", {"K L OW Z"}},  {"shut", {"SH AH T"}},
        {"clothes", {"K L OW Z"}}, {"the", {"DH AH"}}, {"door", {"D AO R"}},         {"gate", {"G EY T"}},
        {"hatch", {"HH AE CH"}}, {"portal", {"P AO R T AH L"}}};
    // "portal" is not ranked; "shut" is, but rarer than the sisters.
    const std::unordered_map<std::string, int> rank{{"the", 0}, {"door", 1}, {"close", 2}, {"gate", 3},
                                                    {"opened", 4}, {"hatch", 5}, {"shut", 6}, {"clothes", 7}};
    const NearWordFinder finder(candidates, rank);
    RelatedWords related;
    related.opposites = {"clothes", "shut", "close", "ajar"};  // "clothes" sounds as "close" does; "ajar" no candidate
    related.sisters = {"portal", "hatch", "gate", "open"};
    NearWordLimits limits;
    limits.frequent = 1;
    limits.related = 3;
    const auto choice = finder.find("open", {"OW P AH N"}, limits, related);
    // The neighbour in sound, then the opposites as given, then the ranked sisters, the most
    // frequent first, within the limit; the word itself never; then the frequent words of about
    // its length ("door", not "the").
    EXPECT_EQ(choice.words, (std::vector<std::string>{"opened", "clothes", "shut", "close", "door"}));
    EXPECT_EQ(choice.neighbours, 4u);  // the opposites with the neighbours in sound, the last of them
    EXPECT_EQ(choice.opposites, 3u);
    EXPECT_EQ(choice.related, (std::vector<std::string>{"clothes", "shut", "close"}));
    limits.related = 10;
    const auto more = finder.find("open", {"OW P AH N"}, limits, related);
    EXPECT_EQ(more.words, (std::vector<std::string>{"opened", "clothes", "shut", "close", "gate", "hatch", "door"}));
    EXPECT_EQ(more.neighbours, 4u);  // the sisters cost what frequent words do
    // An opposite that also sounds alike is chosen as the opposite.
    const auto alike = finder.find("open", {"OW P AH N"}, limits, RelatedWords{{"opened"}, {}});
    EXPECT_EQ(alike.words.front(), "opened");
    EXPECT_EQ(alike.neighbours, 1u);
    EXPECT_EQ(alike.opposites, 1u);
    // A homophone of the word is no competitor, whatever its meaning.
    related = RelatedWords{{"clothes"}, {}};
    EXPECT_EQ(finder.find("close", {"K L OW Z"}, limits, related).words, (std::vector<std::string>{"door"}));
}

TEST(NearWords, RivalsAreNearWordsFirstThenCommonOnesOfAboutTheLength) {
    const Pronunciations candidates{
        {"two", {"T UW"}},      {"too", {"T UW"}},     {"ten", {"T EH N"}},        {"tune", {"T UW N"}},
        {"the", {"DH AH"}},     {"is", {"IH Z"}},      {"tomorrow", {"T AH M AA R OW"}},
        {"rare", {"R EH R"}},   {"tool", {"T UW L"}},  {"lesson", {"L EH S AH N"}}, {"tu", {"T UW EH"}}};
    // "rare" ranks beyond the vocabulary; "lesson" and "tu" are the lesson's own (not ranked).
    const std::unordered_map<std::string, int> rank{{"the", 0}, {"is", 1}, {"two", 2}, {"too", 3}, {"ten", 4},
                                                    {"tomorrow", 5}, {"tool", 6}, {"tune", 7}, {"rare", 20}};
    const NearWordFinder finder(candidates, rank);
    const auto rivals = finder.rivals("two", {"T UW"}, RivalLimits{10, 2, 100});
    // Near (one phone for a short word): the most frequent first, the lesson's own last; then
    // the two most common of about the length ("ten" is two phones away, but common).
    EXPECT_EQ(rivals, (std::vector<std::string>{"tool", "tune", "tu", "the", "is"}));
    // Never the word or a homophone ("too"); not "ten" (too far, and not among the two most
    // common), "tomorrow" and "lesson" (far longer) or "rare" (beyond the vocabulary).
    EXPECT_EQ(finder.rivals("two", {"T UW"}, RivalLimits{10, 2, 3}).size(), 3u);
}

namespace {
struct SaidCase {
    const char* name;
    std::vector<std::string> phrase, path;
    std::vector<bool> said;
};
void PrintTo(const SaidCase& c, std::ostream* os) { *os << c.name; }
class WordsSaidTest : public ::testing::TestWithParam<SaidCase> {};
}  // namespace

TEST_P(WordsSaidTest, MarksTheWordsChangedOrLeftOut) {
    EXPECT_EQ(wordsSaid(GetParam().phrase, GetParam().path), GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, WordsSaidTest,
    ::testing::Values(SaidCase{"Whole", {"turn", "left"}, {"turn", "left"}, {true, true}},
                      SaidCase{"OneChanged", {"turn", "left"}, {"turn", "right"}, {true, false}},
                      SaidCase{"OneLeftOut", {"sorry", "i", "don't", "understand"}, {"sorry", "i", "understand"},
                               {true, true, false, true}},
                      // A word of the phrase said in another word's place is not that word said.
                      SaidCase{"ChangedToAnotherPhraseWord", {"see", "you", "soon"}, {"you", "you", "soon"},
                               {false, true, true}},
                      SaidCase{"ChangedAndLeftOut", {"the", "train", "leaves", "at", "two"}, {"the", "train", "leaves", "ten"},
                               {true, true, true, false, false}},
                      SaidCase{"LongerThanThePhrase", {"hello"}, {"hello", "there"}, {false}}),
    [](const ::testing::TestParamInfo<SaidCase>& info) { return std::string(info.param.name); });
