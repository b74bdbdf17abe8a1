// The first utterance is decoded again with its own cepstral mean: the decoder's front end keeps
// to its running mean once it has been fed in blocks, so a whole-utterance decoding must ask for
// the batch mean, or it is normalised by the model's prior again and gains nothing.
#include <gtest/gtest.h>

#include <cmn.h>
#include <feat.h>
#include <pocketsphinx.h>

#include <filesystem>
#include <vector>

#include "audio/audio_device.h"
#include "cepstral_mean.h"
#include "language_models.h"
#include "speech_test_support.h"

using namespace termix;
using namespace termix::speechrec;

namespace {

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
    const auto phones = std::filesystem::path(paths->dictionary).parent_path() / "en-us-phone.lm.bin";
    if (!std::filesystem::exists(phones)) GTEST_SKIP() << "no phone language model";
    // Kept for the process, as the recogniser keeps its decoders: freeing this search leaks in
    // the library.
    static cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", paths->acousticModel.c_str(), "-allphone",
                                   phones.c_str(), "-logfn", "/dev/null", "-dither", "no", "-beam", "1e-20", "-pbeam", "1e-20",
                                   nullptr);
    static ps_decoder_t* ps = config ? ps_init(config) : nullptr;
    ASSERT_TRUE(ps);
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
