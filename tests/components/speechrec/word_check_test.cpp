// Every word of the active phrase is checked: a phrase with one word changed or left out is
// rejected, and the word verdicts (WordsJudged) name the word that was not heard; the phrase said
// in noise is still accepted with every word heard; another language is rejected. Through the
// control with the file-fed microphone; the cases are ones whose word scores lie far from the
// margins on the benchmark.
#include <gtest/gtest.h>

#include <QStringList>

#include "speech_test_support.h"

using namespace termix;
using namespace termix::speechrec;

namespace {

struct WordCase {
    const char* name;
    const char16_t* active;
    const char* said;
    const char* missed;  // a word WordsJudged must mark as not heard; "" when all are heard, "*": any
    const char* voice = "en-us";
    const char* noise = "";  // "pink" or "white", at snr dB below the speech
    int snr = 0;
    int threshold = 2;  // RejectionThreshold
    int speed = 150;    // words a minute
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }

using WordCheckTest = test::FileFedTest<WordCase>;

}  // namespace

TEST_P(WordCheckTest, MarksTheWordNotHeard) {
    TERMIX_REQUIRE_SPEECH();
    const WordCase& c = GetParam();
    std::string wav = test::spoken(c.said, c.voice, c.speed);
    if (*c.noise && !wav.empty()) wav = test::noisy(wav, c.noise, c.snr);
    ASSERT_FALSE(wav.empty());
    KestoRecoXControl control(nullptr);
    std::vector<std::pair<int, std::u16string>> results;
    std::vector<std::string> order;
    std::u16string judgedPhrase, judgedWords;
    KestoRecoXEvents e;
    e.RecognitionResult = [&](int32_t status, const std::u16string& phrase) {
        results.emplace_back(status, phrase);
        order.push_back("RecognitionResult");
    };
    e.WordsJudged = [&](const std::u16string& phrase, const std::u16string& words) {
        judgedPhrase = phrase;
        judgedWords = words;
        order.push_back("WordsJudged");
    };
    control.bindEvents(e);
    control.setUtteranceTimeout(0.6f);
    control.setAbsoluteTimeout(8);
    control.setRejectionThreshold(c.threshold);
    ASSERT_TRUE(test::recogniseTake(control, c.active, wav, [&] { return !results.empty(); }));
    EXPECT_EQ(order, (std::vector<std::string>{"WordsJudged", "RecognitionResult"}));
    EXPECT_EQ(judgedPhrase, c.active);
    // "word=1:0.42 ..." -> the words marked 0.
    QStringList missed;
    const QStringList items = QString::fromStdU16String(judgedWords).split(u' ', Qt::SkipEmptyParts);
    EXPECT_EQ(items.size(), QString::fromStdU16String(c.active).split(u' ').size());
    for (const QString& item : items)
        if (item.contains(u"=0:")) missed << item.left(item.indexOf(u'='));
    if (std::string(c.missed) == "*") {
        EXPECT_EQ(results[0], (std::pair<int, std::u16string>{kResultRejected, u""}));
        EXPECT_FALSE(missed.isEmpty());
    } else if (*c.missed) {
        EXPECT_EQ(results[0], (std::pair<int, std::u16string>{kResultRejected, u""}));
        // The word left out or changed is marked; a neighbour it blurred may be marked too.
        EXPECT_TRUE(missed.contains(QString::fromUtf8(c.missed))) << QString::fromStdU16String(judgedWords).toStdString();
    } else {
        EXPECT_EQ(results[0], (std::pair<int, std::u16string>{kResultRecognised, c.active}));
        EXPECT_TRUE(missed.isEmpty()) << QString::fromStdU16String(judgedWords).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Phrases, WordCheckTest,
    ::testing::Values(WordCase{"AllWordsSaid", u"see you tomorrow", "see you tomorrow", ""},
                      WordCase{"OneWordChanged", u"I like green tea", "I like black tea", "green"},
                      WordCase{"WordLeftOutInTheMiddle", u"how much is this", "how is this", "much"},
                      WordCase{"WordLeftOutBeforeTheLast", u"the train leaves at two", "the train leaves two", "at"},
                      WordCase{"SecondWordLeftOut", u"what time is it", "what is it", "time"},
                      // A short word left out is squeezed between its neighbours into one frame per
                      // HMM state, which it fits worse than the loop (-0.78 here, within the word margin).
                      WordCase{"ShortWordLeftOutIsSqueezedOut", u"where is the kitchen", "where is kitchen", "the",
                               "en+f2", "", 0, 2, 165},
                      WordCase{"ShortWordSaidIsNotSqueezedOut", u"where is the kitchen", "where is the kitchen", "",
                               "en+f2", "", 0, 2, 165},
                      WordCase{"PinkNoiseTenDecibelsBelow", u"sorry I don't understand", "sorry I don't understand", "",
                               "en-us", "pink", 10},
                      WordCase{"PinkNoiseTwentyDecibelsBelow", u"where is the station", "where is the station", "",
                               "en-us", "pink", 20},
                      WordCase{"WhiteNoiseTwentyDecibelsBelow", u"can you help me", "can you help me", "", "en-us",
                               "white", 20},
                      WordCase{"AnotherLanguage", u"I would like a coffee", "je voudrais un café", "*", "fr"},
                      // Threshold 0 rejects nothing: the phrase is taken whole, every word counted heard.
                      WordCase{"NothingRejectedAtThresholdZero", u"I like green tea", "I like black tea", "", "en-us",
                               "", 0, 0}),
    [](const ::testing::TestParamInfo<WordCase>& info) { return std::string(info.param.name); });
