// The first utterance is decoded again with its own cepstral mean: the decoder's front end keeps
// to its running mean once it has been fed in blocks, so a whole-utterance decoding must ask for
// the batch mean, or it is normalised by the model's prior again and gains nothing.
#include <gtest/gtest.h>

#include <cmn.h>
#include <feat.h>
#include <pocketsphinx.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "audio/audio_device.h"
#include "cepstral_mean.h"
#include "language_models.h"
#include "speech_test_support.h"

using namespace termix;
using namespace termix::speechrec;

namespace {

// A phone decoder over the model's phone language model; null without one. Kept for the process,
// as the recogniser keeps its decoders: freeing this search leaks in the library.
ps_decoder_t* phoneDecoder(const ModelPaths& paths) {
    static ps_decoder_t* ps = [&]() -> ps_decoder_t* {
        const auto phones = std::filesystem::path(paths.dictionary).parent_path() / "en-us-phone.lm.bin";
        if (!std::filesystem::exists(phones)) return nullptr;
        cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", paths.acousticModel.c_str(), "-allphone",
                                       phones.c_str(), "-logfn", "/dev/null", "-dither", "no", "-beam", "1e-20",
                                       "-pbeam", "1e-20", nullptr);
        return config ? ps_init(config) : nullptr;
    }();
    return ps;
}

// The best path's score per frame of a phone decoder over the whole utterance, from this mean.
double scorePerFrame(ps_decoder_t* ps, const CepstralMean& start, const std::vector<int16_t>& audio, bool ownMean) {
    start.restore(ps);
    if (ownMean) {
        EXPECT_TRUE(decodeWithItsOwnMean(ps, audio));
    } else {
        ps_start_utt(ps);
        ps_process_raw(ps, audio.data(), audio.size(), FALSE, TRUE);
        ps_end_utt(ps);
    }
    int32 score = 0;
    ps_get_hyp(ps, &score);
    return double(score) / std::max(1, ps_get_n_frames(ps));
}

}  // namespace

TEST(CepstralMeanTest, AWholeUtteranceIsDecodedWithItsOwnMean) {
    TERMIX_REQUIRE_SPEECH();
    const auto paths = findModel("en-us");
    ASSERT_TRUE(paths);
    ps_decoder_t* ps = phoneDecoder(*paths);
    if (!ps) GTEST_SKIP() << "no phone language model";
    const CepstralMean prior = CepstralMean::save(ps);
    for (const char* voice : {"en-us", "en-gb"}) {
        const auto pcm = audio::readSoundFileMono16k(test::spoken("good morning", voice));
        ASSERT_TRUE(pcm) << voice;
        // Fed live once, as every take is: from then on the front end keeps to its running mean.
        ps_start_utt(ps);
        for (size_t at = 0; at + 320 <= pcm->samples.size(); at += 320) ps_process_raw(ps, pcm->samples.data() + at, 320, FALSE, FALSE);
        ps_end_utt(ps);
        const double fromPrior = scorePerFrame(ps, prior, pcm->samples, false);
        const double own = scorePerFrame(ps, prior, pcm->samples, true);
        // Scores are negative; the utterance's own mean fits it better than the model's prior.
        EXPECT_GT(own, fromPrior) << voice;
        EXPECT_EQ(ps_get_feat(ps)->cmn, CMN_LIVE) << "the running mean goes on after it";
        EXPECT_GT(ps_get_feat(ps)->cmn_struct->nframe, 0) << "the next utterance starts from it";
    }
}

// A first utterance long enough is started again from the mean of what was heard, while it is
// said, instead of being decoded again at its end: it must come out judged as the end's second
// decoding judges it (the same words in the same frames, scores alike), and not leave the next
// utterance the prior (what it leaves: the next test).
TEST(CepstralMeanTest, AFirstUtteranceStartsAgainFromItsOwnMeanWhileItIsSaid) {
    TERMIX_REQUIRE_SPEECH();
    const auto paths = findModel("en-us");
    ASSERT_TRUE(paths);
    for (const char* voice : {"en-us", "en-gb"}) {
        const std::string wav = test::spoken("sorry i don't understand", voice, 150);
        ASSERT_FALSE(wav.empty());
        struct Heard {
            RecognitionOutcome outcome;
            CepstralMean left, prior;
        };
        auto firstTake = [&](int ownMeanFrames) {
            Rejection rejection = rejectionFor(2);
            rejection.ownMeanFrames = ownMeanFrames;
            const auto engine = Engine::load(*paths);
            Heard h;
            {
                std::lock_guard lock(engine->mutex());
                h.prior = CepstralMean::save(engine->decoder());
            }
            const auto take = test::takeOfFile(engine, "sorry i don't understand", wav, rejection);
            EXPECT_TRUE(take) << voice;
            if (take) h.outcome = take->outcome;
            std::lock_guard lock(engine->mutex());
            h.left = CepstralMean::save(engine->decoder());
            return h;
        };
        const Heard early = firstTake(80), atEnd = firstTake(0);
        ASSERT_TRUE(early.outcome.phrase && atEnd.outcome.phrase) << voice << ": both accepted";
        ASSERT_EQ(early.outcome.words.size(), atEnd.outcome.words.size());
        for (size_t i = 0; i < early.outcome.words.size(); ++i) {
            const WordScore &a = early.outcome.words[i], &b = atEnd.outcome.words[i];
            EXPECT_NEAR(a.startFrame, b.startFrame, 3) << voice << " " << a.word;
            EXPECT_NEAR(a.endFrame, b.endFrame, 3) << voice << " " << a.word;
            ASSERT_TRUE(a.score && b.score);
            EXPECT_NEAR(*a.score, *b.score, 0.5) << voice << " " << a.word;
        }
        double fromPrior = 0;
        for (size_t i = 0; i < early.left.mean.size() && i < early.prior.mean.size(); ++i)
            fromPrior = std::max(fromPrior, double(std::abs(early.left.mean[i] - early.prior.mean[i])));
        EXPECT_GT(fromPrior, 8.0) << voice << ": the next utterance does not start from the prior";
    }
}

// The silence a take waits through after the speech (its timeouts) is not part of the mean the
// utterance leaves for the next: a take that waits 2 s and one that waits a quarter of a second
// leave the same mean, the one of what was heard until the learner stopped.
TEST(CepstralMeanTest, TheMeanLeftForTheNextUtteranceIsTheSpeechsNotTheSilenceAfter) {
    TERMIX_REQUIRE_SPEECH();
    const auto paths = findModel("en-us");
    ASSERT_TRUE(paths);
    // A long first utterance starts again from its own mean on the way, a short one is decoded
    // again at its end.
    const struct {
        const char* phrase;
        const char* voice;
    } cases[] = {{"sorry i don't understand", "en-us"}, {"sorry i don't understand", "en-gb"}, {"hello", "en-us"}};
    for (const auto& [phrase, voice] : cases) {
        const std::string wav = test::spoken(phrase, voice, 150);
        ASSERT_FALSE(wav.empty());
        // Per wait, the mean left after the first utterance and after a later one.
        auto left = [&](double waitSeconds) {
            TakeSettings settings;
            settings.utteranceTimeout = settings.partialPhraseTimeout = waitSeconds;
            const auto engine = Engine::load(*paths);
            std::vector<CepstralMean> out;
            for (int take = 0; take < 2; ++take) {
                EXPECT_TRUE(test::takeOfFile(engine, phrase, wav, rejectionFor(2), settings)) << phrase << " " << voice;
                std::lock_guard lock(engine->mutex());
                out.push_back(CepstralMean::save(engine->decoder()));
            }
            return out;
        };
        const auto longWait = left(2.0), shortWait = left(0.25);
        for (size_t take = 0; take < 2; ++take) {
            // Energy (c0): measured equal after the first take and 0.4 apart after the second (the
            // voice detection's noise floor followed the long silence); with the waited silence in
            // the mean, the long wait's lay 4.6 to 5.1 below and counted 28 to 57 frames more.
            EXPECT_NEAR(longWait[take].mean[0], shortWait[take].mean[0], 1.5) << phrase << " " << voice << " take " << take;
            EXPECT_NEAR(longWait[take].frames, shortWait[take].frames, 10) << phrase << " " << voice << " take " << take;
        }
        // Each take's frames counted once (the first starts again from its own mean on the way).
        EXPECT_NEAR(longWait[1].frames, 2 * longWait[0].frames, longWait[0].frames / 5) << phrase << " " << voice;
    }
}

// An utterance's own mean, read from the running sums block by block, is the mean of the frames
// the decoder normalised: exactly so while the sums only grow, and after they were folded on the
// way (past 800 frames, which drops a block's frames) still within 2 of the batch mean of the same
// ten seconds in every coefficient (measured at most 1.4, in c0 of some 54; a fold taken for
// frames would put it hundreds off).
TEST(CepstralMeanTest, TheOwnMeanReadFromTheRunningSumsIsTheMeanOfItsFrames) {
    TERMIX_REQUIRE_SPEECH();
    const auto paths = findModel("en-us");
    ASSERT_TRUE(paths);
    ps_decoder_t* ps = phoneDecoder(*paths);
    if (!ps) GTEST_SKIP() << "no phone language model";
    const auto pcm = audio::readSoundFileMono16k(test::spoken("sorry i don't understand, i would like a cup of coffee", "en-us", 150));
    ASSERT_TRUE(pcm);
    std::vector<int16_t> audio;
    while (audio.size() < 10 * 16000) audio.insert(audio.end(), pcm->samples.begin(), pcm->samples.end());
    CepstralMean empty = CepstralMean::save(ps);
    std::fill(empty.sum.begin(), empty.sum.end(), 0.0f);
    empty.frames = 0;
    empty.restore(ps);
    OwnMean own;
    ps_start_utt(ps);
    own.start(ps);
    bool folded = false;
    const cmn_t* cmn = ps_get_feat(ps)->cmn_struct;
    for (size_t at = 0; at + 320 <= audio.size(); at += 320) {
        const int32 before = cmn->nframe;
        ps_process_raw(ps, audio.data() + at, 320, FALSE, FALSE);
        folded = folded || cmn->nframe < before;
        own.fed(ps);
        if (!folded) {  // the running sums are this utterance's alone
            ASSERT_EQ(own.frames(), cmn->nframe);
            const std::vector<float> m = own.mean();
            for (size_t i = 0; i < m.size(); ++i) ASSERT_NEAR(m[i], cmn->sum[i] / cmn->nframe, 1e-3) << "c" << i;
        }
    }
    ps_end_utt(ps);
    EXPECT_TRUE(folded);
    const std::vector<float> live = own.mean();
    ASSERT_TRUE(decodeWithItsOwnMean(ps, audio));
    ASSERT_EQ(live.size(), size_t(cmn->veclen));
    // The running sums leave out frames of no energy (the digital silence between the repeats
    // here; measured 1,222 frames against 1,303) and each folding block's.
    EXPECT_NEAR(own.frames(), ps_get_n_frames(ps), ps_get_n_frames(ps) / 10);
    for (size_t i = 0; i < live.size(); ++i) EXPECT_NEAR(live[i], cmn->cmn_mean[i], 2.0) << "c" << i;
}
