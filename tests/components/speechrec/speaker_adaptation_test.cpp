// Adapting the model to a voice: the transform's solution, the model's parameters as read, and
// takes of one voice teaching the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "acoustic_parameters.h"
#include "speaker_adaptation.h"
#include "speaker_transform.h"
#include "speech_test_support.h"

using namespace termix::speechrec;

namespace {

// Two codebooks of three Gaussians in one stream of two dimensions.
AcousticParameters tinyModel() {
    AcousticParameters m;
    m.shape = {2, 3, {2}};
    m.means = {0, 0, 1, 0, 0, 1, /* codebook 1 */ 2, 1, -1, 3, 0.5, -2};
    m.precisions = {1, 2, 0.5, 1, 4, 1, 1, 1, 2, 0.25, 1, 3};
    m.logNormalisers.assign(6, 0.f);
    return m;
}

}  // namespace

TEST(SpeakerAdaptation, SolvesTheTransformThatMovedTheMeans) {
    const AcousticParameters m = tinyModel();
    const double a[2][2] = {{1.2, -0.3}, {0.1, 0.8}}, b[2] = {0.5, -1.5};
    AdaptationStatistics stats;
    stats.occupancy = {3, 1, 2, 5, 0.5, 4};
    stats.sums.assign(m.means.size(), 0.0);
    for (std::size_t g = 0; g < 6; ++g)  // the frames sit on the moved means
        for (int i = 0; i < 2; ++i)
            stats.sums[2 * g + std::size_t(i)] =
                stats.occupancy[g] * (a[i][0] * m.means[2 * g] + a[i][1] * m.means[2 * g + 1] + b[i]);
    const auto t = solveTransforms(m, stats);
    ASSERT_EQ(t.size(), 1u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(t[0].offset[std::size_t(i)], b[i], 1e-9);
        for (int j = 0; j < 2; ++j) EXPECT_NEAR(t[0].matrix[std::size_t(2 * i + j)], a[i][j], 1e-9);
    }
    // One Gaussian alone cannot tell a matrix from an offset: the means stay as they are.
    AdaptationStatistics one = stats;
    std::fill(one.occupancy.begin() + 1, one.occupancy.end(), 0.0);
    const auto same = solveTransforms(m, one);
    EXPECT_EQ(same[0].matrix, (std::vector<double>{1, 0, 0, 1}));
    EXPECT_EQ(same[0].offset, (std::vector<double>{0, 0}));
}

TEST(SpeakerAdaptation, ReadsTheModelsParametersAndWritesATransformItTakes) {
    if (!test::haveModel()) GTEST_SKIP() << "no en-us PocketSphinx model";
    const std::string model = findModel("en-us")->acousticModel;
    const auto p = readAcousticParameters(model);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->shape, (GaussianShape{42, 128, {13, 13, 13}}));
    EXPECT_EQ(p->basePhones.size(), 42u);
    EXPECT_EQ(p->basePhones[0], "+NSN+");
    EXPECT_EQ(p->states, 3);
    // Every mixture of every phone's own states sums to one; every precision is positive.
    for (int state = 0; state < 42 * 3; ++state)
        for (int s = 0; s < 3; ++s) {
            double sum = 0;
            for (int d = 0; d < 128; ++d) sum += std::exp(double(p->logWeights[p->mixture(state, s, d)]));
            ASSERT_NEAR(sum, 1.0, 1e-4) << state << " " << s;
        }
    EXPECT_TRUE(std::all_of(p->precisions.begin(), p->precisions.end(), [](float x) { return x > 0 && std::isfinite(x); }));
    QTemporaryDir dir;
    EXPECT_FALSE(readAcousticParameters(dir.path().toStdString()));
    const std::string path = dir.filePath("t").toStdString();
    std::ofstream(path) << transformText(identityTransforms(p->shape.lengths));
    EXPECT_EQ(speakerTransformMismatch(path, model), "");
}

TEST(SpeakerAdaptation, ATakeItCannotAlignTeachesNothing) {
    TERMIX_REQUIRE_SPEECH();
    auto adaptation = SpeakerAdaptation::create(findModel("en-us")->acousticModel);
    ASSERT_TRUE(adaptation);
    const auto pcm = termix::audio::readSoundFileMono16k(test::spoken("good morning"));
    ASSERT_TRUE(pcm);
    EXPECT_FALSE(adaptation->learn(pcm->samples, {{"G", "UH", "D"}, {"XX"}}));  // no such phone
    EXPECT_FALSE(adaptation->learn(std::vector<int16_t>(1600, 0), {{"G", "UH", "D"}, {"M", "AO", "R", "N", "IH", "NG"}}));
    EXPECT_EQ(adaptation->learntFrames(), 0);
    EXPECT_TRUE(adaptation->transform().empty());
    EXPECT_TRUE(adaptation->learn(pcm->samples, {{"G", "UH", "D"}, {"M", "AO", "R", "N", "IH", "NG"}}));
    EXPECT_GT(adaptation->learntFrames(), 30);
    EXPECT_LT(adaptation->learntFrames(), 150);  // the words' frames, not the silence around them
}

namespace {

double adaptedFrames(Engine& engine) {
    std::unique_lock lock(engine.mutex());
    engine.awaitVoice(lock);
    return engine.adaptedFrames();
}

}  // namespace

// Two engines hear the same takes of one voice; one learns from them. A take rejected teaches
// nothing, takes judged right teach it once they hold enough speech, and then the voice's next
// phrase fits the adapted model better against the phone loop than the model as loaded.
TEST(VoiceAdaptation, TakesJudgedRightTeachTheEngineTheVoice) {
    TERMIX_REQUIRE_SPEECH();
    ModelPaths paths = *findModel("en-us");
    const auto learning = Engine::load(paths);
    paths.learnVoice = false;
    const auto fixed = Engine::load(paths);
    ASSERT_TRUE(learning && fixed);
    const QString voice = "en-us";
    auto both = [&](const char* phrase, const char* said) {
        const std::string wav = test::spoken(said, voice, 150);
        auto a = test::takeOfFile(learning, phrase, wav, rejectionFor(2));
        auto b = test::takeOfFile(fixed, phrase, wav, rejectionFor(2));
        return std::make_pair(a, b);
    };
    const auto other = both("where is the kitchen", "good morning");
    ASSERT_TRUE(other.first);
    EXPECT_FALSE(other.first->outcome.phrase);
    EXPECT_EQ(adaptedFrames(*learning), 0);
    for (const char* phrase : {"good morning", "where is the kitchen", "nice to meet you", "the train leaves at two",
                               "can you help me", "i would like a cup of coffee"}) {
        const auto taken = both(phrase, phrase);
        ASSERT_TRUE(taken.first && taken.second) << phrase;
        EXPECT_TRUE(taken.first->outcome.phrase) << phrase << ": " << test::heardAs(taken.first->outcome);
    }
    EXPECT_GT(adaptedFrames(*learning), SpeakerAdaptation::kMinFrames);
    EXPECT_EQ(adaptedFrames(*fixed), 0);
    for (const char* phrase : {"open the window", "we go home on friday"}) {
        const auto taken = both(phrase, phrase);
        ASSERT_TRUE(taken.first && taken.second && taken.first->outcome.fit && taken.second->outcome.fit) << phrase;
        // Some 0.4 log10 a frame better when this was written.
        EXPECT_GT(*taken.first->outcome.fit, *taken.second->outcome.fit + 0.2) << phrase;
    }
}

// A take heard through another room than the takes before (here the same voice in noise at 10 dB
// after its clean takes) is told by how far its own cepstral mean lies from the running one (C0
// measured 23.6 over it in white noise and 20.7 in pink, against the limit's 16): it is started
// again from its own mean, as a first utterance is, and the voice learnt in the other room is
// forgotten. The next take in the new room lies well inside the limits (measured 4.7 and 6.9 in C0,
// 22.0 and 18.1 over C1 to C12, against 60) and is judged right. A single word, too short to be
// told so, is told by the noise before it (some 60 dB above the clean takes' digital silence,
// against 20) and decoded again at its end from its own mean.
TEST(VoiceAdaptation, ATakeFromAnotherRoomIsJudgedFromItsOwnMeanAndTheVoiceIsLearntAgain) {
    TERMIX_REQUIRE_SPEECH();
    const Rejection r = rejectionFor(2);
    const QString voice = "en-us";
    // A long take is told on the way by its own mean, a single word by the noise before it.
    const struct {
        const char* colour;
        const char* phrase;
    } cases[] = {{"white", "where is the kitchen"}, {"pink", "where is the kitchen"}, {"white", "hello"}};
    for (const auto& [colour, changed] : cases) {
        const auto engine = Engine::load(*findModel("en-us"));
        ASSERT_TRUE(engine);
        for (const char* phrase : {"good morning", "where is the kitchen", "nice to meet you", "the train leaves at two",
                                   "can you help me", "i would like a cup of coffee"}) {
            const auto taken = test::takeOfFile(engine, phrase, test::spoken(phrase, voice, 150), r);
            ASSERT_TRUE(taken) << phrase;
            EXPECT_TRUE(taken->outcome.phrase) << phrase << ": " << test::heardAs(taken->outcome);
        }
        ASSERT_GT(adaptedFrames(*engine), SpeakerAdaptation::kMinFrames);
        const auto runningFrames = [&] {
            std::lock_guard lock(engine->mutex());
            return CepstralMean::save(engine->decoder()).frames;
        };
        ASSERT_GT(runningFrames(), 450) << "the running mean holds the clean takes";
        const auto noisy = [&](const char* phrase) {
            return test::takeOfFile(engine, phrase, test::noisy(test::spoken(phrase, voice, 150), colour, 10), r);
        };
        const auto moved = noisy(changed);
        ASSERT_TRUE(moved && moved->outcome.levelShift && moved->outcome.meanShift) << colour;
        if (std::string(changed) != "hello") {
            EXPECT_GT(*moved->outcome.levelShift, r.levelShiftLimit + 4) << colour;
        }
        // Started again from its own mean: the running mean then holds this take's frames alone
        // (136 and 165 measured), not the clean takes' too (603).
        EXPECT_LT(runningFrames(), 350) << colour;
        EXPECT_EQ(adaptedFrames(*engine), 0) << colour << ": the voice is learnt again";
        const auto stayed = noisy("i would like a cup of coffee");
        ASSERT_TRUE(stayed && stayed->outcome.levelShift && stayed->outcome.meanShift) << colour;
        EXPECT_LT(std::abs(*stayed->outcome.levelShift), r.levelShiftLimit - 6) << colour;
        EXPECT_LT(*stayed->outcome.meanShift, r.meanShiftLimit - 20) << colour;
        EXPECT_TRUE(stayed->outcome.phrase) << colour << ": " << test::heardAs(stayed->outcome);
    }
}
