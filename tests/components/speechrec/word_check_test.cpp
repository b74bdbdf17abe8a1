// Every word of the active phrase is checked: a phrase with one word changed or left out is
// rejected, and the word verdicts (WordsJudged) name the word that was not heard; the phrase said
// in noise is still accepted with every word heard; another language is rejected. Through the
// control with the file-fed microphone; the cases are ones whose word scores lie far from the
// margins on the benchmark.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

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
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }

using WordCheckTest = test::FileFedTest<WordCase>;

}  // namespace

TEST_P(WordCheckTest, MarksTheWordNotHeard) {
    TERMIX_REQUIRE_SPEECH();
    const WordCase& c = GetParam();
    std::string wav = test::spoken(c.said, c.voice, 150);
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

namespace {

// A phrase said with one word changed or left out, in one voice, and the word that tells them apart.
struct SaidInsteadCase {
    const char* name;
    const char* active;
    const char* said;  // the phrase with the word left out or changed
    const char* word;  // the active phrase's word that was not said
    const char* voice;
    int speed;
};

void PrintTo(const SaidInsteadCase& c, std::ostream* os) { *os << c.name; }

// The case's two takes as files, the wrong one first, and an engine; ASSERTs on failure.
struct SaidInsteadTakes {
    std::string wrong, right;
    std::shared_ptr<Engine> engine;
};

void prepare(const SaidInsteadCase& c, SaidInsteadTakes& out) {
    out.wrong = test::spoken(c.said, c.voice, c.speed);
    out.right = test::spoken(c.active, c.voice, c.speed);
    ASSERT_FALSE(out.wrong.empty() || out.right.empty());
    out.engine = acquireEngine("en-us");
    ASSERT_TRUE(out.engine);
}

// The case's word in an outcome, or its end.
auto wordOf(const RecognitionOutcome& o, const SaidInsteadCase& c) {
    return std::find_if(o.words.begin(), o.words.end(), [&](const WordScore& w) { return w.word == c.word; });
}

// The right phrase said `times`, each take accepted with the case's word judged by `verdict`
// (a check between its neighbours) and found to fit better than what it was held against.
void expectRightFits(const SaidInsteadCase& c, const SaidInsteadTakes& t, const Rejection& r, int times,
                     std::optional<bool> WordScore::*verdict) {
    for (int k = 0; k < times; ++k) {
        const auto heard = test::takeOfFile(t.engine, c.active, t.right, r);
        ASSERT_TRUE(heard);
        EXPECT_TRUE(heard->outcome.phrase.has_value()) << test::heardAs(heard->outcome);
        const auto it = wordOf(heard->outcome, c);
        ASSERT_NE(it, heard->outcome.words.end());
        ASSERT_TRUE((*it).*verdict) << test::heardAs(heard->outcome);
        EXPECT_FALSE(*((*it).*verdict));
    }
}

// The wrong phrase rejected, the case's word not heard, and `verdict` what found it so.
void expectWrongCaught(const SaidInsteadCase& c, const SaidInsteadTakes& t, const Rejection& r,
                       std::optional<bool> WordScore::*verdict) {
    const auto heard = test::takeOfFile(t.engine, c.active, t.wrong, r);
    ASSERT_TRUE(heard);
    const auto it = wordOf(heard->outcome, c);
    ASSERT_NE(it, heard->outcome.words.end()) << test::heardAs(heard->outcome);
    EXPECT_FALSE(heard->outcome.phrase.has_value()) << test::heardAs(heard->outcome);
    EXPECT_FALSE(it->heard);
    ASSERT_TRUE((*it).*verdict) << test::heardAs(heard->outcome);
    EXPECT_TRUE(*((*it).*verdict));
}

// A short word left out is squeezed between its neighbours into one frame per HMM state, which it
// fits badly; the right phrase's short words take more frames. Each phrase is said twice right
// first, so that the cepstral mean is the voice's own whatever the process heard before (after
// another voice the squeezed word's score moved by up to 1.2 log10 a frame); then the squeezed
// word scores -1.0 to -1.6 against the loop, the squeezed word's margin being -0.25.
class SqueezedWordTest : public ::testing::TestWithParam<SaidInsteadCase> {};

}  // namespace

TEST_P(SqueezedWordTest, AWordLeftOutIsSqueezedIntoItsFewestFramesAndNotHeard) {
    TERMIX_REQUIRE_SPEECH();
    const SaidInsteadCase& c = GetParam();
    SaidInsteadTakes t;
    ASSERT_NO_FATAL_FAILURE(prepare(c, t));
    const auto& [wrong, right, engine] = t;
    const Rejection r = rejectionFor(2);
    for (int k = 0; k < 2; ++k) {
        const auto heard = test::takeOfFile(engine, c.active, right, r);
        ASSERT_TRUE(heard);
        EXPECT_TRUE(heard->outcome.phrase.has_value()) << test::heardAs(heard->outcome);
        // No short word of the right phrase at its fewest frames fits them badly.
        for (std::size_t i = 1; i < heard->outcome.words.size(); ++i) {
            const WordScore& w = heard->outcome.words[i];
            if (w.endFrame - w.startFrame + 1 <= w.fewestFrames) {
                EXPECT_GT(*w.score, -r.squeezedWordMarginLog10PerFrame + 0.5) << w.word;
            }
        }
    }
    // A word margin three times as wide: only the squeezed word's margin can reject the short word.
    Rejection wide = r;
    wide.wordMarginLog10PerFrame = 3;
    const auto heard = test::takeOfFile(engine, c.active, wrong, wide);
    ASSERT_TRUE(heard);
    const auto& words = heard->outcome.words;
    const auto it = wordOf(heard->outcome, c);
    ASSERT_NE(it, words.end()) << test::heardAs(heard->outcome);
    EXPECT_FALSE(heard->outcome.phrase.has_value()) << test::heardAs(heard->outcome);
    EXPECT_FALSE(it->heard);
    EXPECT_GT(it->fewestFrames, 0);
    EXPECT_EQ(it->endFrame - it->startFrame + 1, it->fewestFrames);
    ASSERT_TRUE(it->score);
    EXPECT_LT(*it->score, -r.squeezedWordMarginLog10PerFrame - 0.5);
    EXPECT_TRUE(squeezedOut(*it, std::size_t(it - words.begin()), heard->outcome.speechOverNoiseDb, wide));
}

INSTANTIATE_TEST_SUITE_P(
    Phrases, SqueezedWordTest,
    ::testing::Values(SaidInsteadCase{"AtLeftOut", "the train leaves at two", "the train leaves two", "at", "en-us", 150},
                      SaidInsteadCase{"YouLeftOut", "see you tomorrow", "see tomorrow", "you", "en-us", 150},
                      SaidInsteadCase{"ALeftOut", "I would like a coffee", "I would like coffee", "a", "en-us", 150}),
    [](const ::testing::TestParamInfo<SaidInsteadCase>& info) { return std::string(info.param.name); });

namespace {

// A short word left out that the alignment did not squeeze into its fewest frames: the stretch
// from its neighbour before to its neighbour after fits the two neighbours alone better than the
// three words, by more than the presence margin (here by 35 to 37 log10, against 25); a right
// phrase's short word fits better with it (by 40 or more). Every word short enough to be held
// against its absence here, so that no case rests on the frames the alignment gave it. Said twice
// right first, as above; in a session's first takes a word left out fits worse than nothing by
// less than later (some voices here by 1 to 29 log10, where the benchmark's sessions have 20 to
// 44), so the rule rejects little there.
class AbsentWordTest : public ::testing::TestWithParam<SaidInsteadCase> {};

}  // namespace

TEST_P(AbsentWordTest, AWordLeftOutFitsWorseThanNothing) {
    TERMIX_REQUIRE_SPEECH();
    const SaidInsteadCase& c = GetParam();
    SaidInsteadTakes t;
    ASSERT_NO_FATAL_FAILURE(prepare(c, t));
    Rejection r = rejectionFor(2);
    r.presenceMaxFramesOverFewest = 10;
    // The right phrase's word fits better than nothing even when nothing costs no more.
    Rejection even = r;
    even.presenceMarginLog10 = 0;
    ASSERT_NO_FATAL_FAILURE(expectRightFits(c, t, even, 2, &WordScore::absenceFitsBetter));
    // Only the absence can reject, and with room: every word margin wide, the squeezed word's
    // too, a word left out dear on the competitor decoder, and nothing 5 log10 dearer than the
    // margin.
    Rejection wide = r;
    wide.wordMarginLog10PerFrame = 3;
    wide.squeezedWordMarginLog10PerFrame = 10;
    wide.skipLog10 = wide.cleanSkipLog10 = 1000;
    wide.presenceMarginLog10 = r.presenceMarginLog10 + 5;
    expectWrongCaught(c, t, wide, &WordScore::absenceFitsBetter);
}

INSTANTIATE_TEST_SUITE_P(
    Phrases, AbsentWordTest,
    ::testing::Values(SaidInsteadCase{"DontLeftOut", "sorry I don't understand", "sorry I understand", "don't", "en+f2", 160},
                      SaidInsteadCase{"IsLeftOut", "my name is john", "my name john", "is", "en+f3", 170}),
    [](const ::testing::TestParamInfo<SaidInsteadCase>& info) { return std::string(info.param.name); });

namespace {

// A word's opposite said in its place: decoded between its neighbours, the opposite fits better
// than the word, by more than the margin (here by 1.7 to 3.7 log10 a frame, against 1.0); the
// right phrase's word fits better than its opposites there (by 1.2 to 5). Said six times right
// first, so that the engine has learnt the voice, as in the benchmark's sessions: before it
// (a fresh engine's third take) these voices' opposites fitted better by 1.5 at most.
class OppositeInContextTest : public ::testing::TestWithParam<SaidInsteadCase> {};

}  // namespace

TEST_P(OppositeInContextTest, TheOppositeFitsBetterBetweenTheNeighbours) {
    TERMIX_REQUIRE_SPEECH();
    const SaidInsteadCase& c = GetParam();
    SaidInsteadTakes t;
    ASSERT_NO_FATAL_FAILURE(prepare(c, t));
    const Rejection r = rejectionFor(2);
    // The right phrase's word fits better than its opposites even when they cost no more.
    Rejection even = r;
    even.oppositeInContextMarginLog10PerFrame = 0;
    ASSERT_NO_FATAL_FAILURE(expectRightFits(c, t, even, 6, &WordScore::oppositeFitsBetterInContext));
    // Only the opposite in context can reject: every word margin wide, the opposite dear on the
    // competitor decoder, and the opposite over the word's own stretch let through.
    Rejection wide = r;
    wide.wordMarginLog10PerFrame = 3;
    wide.squeezedWordMarginLog10PerFrame = 10;
    wide.oppositeLog10 = wide.cleanOppositeLog10 = 1000;
    wide.substituteLog10 = wide.cleanSubstituteLog10 = 1000;
    wide.oppositeMarginLog10PerFrame = 100;
    wide.rivalMarginLog10PerFrame = 100;
    expectWrongCaught(c, t, wide, &WordScore::oppositeFitsBetterInContext);
}

INSTANTIATE_TEST_SUITE_P(
    Phrases, OppositeInContextTest,
    ::testing::Values(SaidInsteadCase{"IsForIsnt", "she is at home", "she isn't at home", "is", "en+f3", 170},
                      SaidInsteadCase{"IsForIsntF2", "she is at home", "she isn't at home", "is", "en+f2", 160},
                      SaidInsteadCase{"OnForOff", "turn the light on", "turn the light off", "on", "en-gb", 140}),
    [](const ::testing::TestParamInfo<SaidInsteadCase>& info) { return std::string(info.param.name); });
