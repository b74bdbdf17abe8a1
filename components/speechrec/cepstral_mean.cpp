// Reading and writing the live cepstral mean of a decoder's front end.
#include "cepstral_mean.h"

#include <cmn.h>
#include <feat.h>
#include <pocketsphinx.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace termix::speechrec {

// Copies a decoder's running cepstral mean out and back, measures an utterance's own mean, and can
// decode an utterance again with that mean. All of it works on the mean, sum and frame count in
// the decoder's cmn_struct. OwnMean reads them as differences between snapshots, so start() must
// come before the first block and fed() after each one.
static_assert(std::is_same_v<mfcc_t, float>, "the front end computes in floating point");

CepstralMean CepstralMean::save(ps_decoder_s* ps) {
    CepstralMean s;
    const cmn_t* cmn = ps_get_feat(ps)->cmn_struct;
    if (!cmn) return s;
    s.mean.assign(cmn->cmn_mean, cmn->cmn_mean + cmn->veclen);
    s.sum.assign(cmn->sum, cmn->sum + cmn->veclen);
    s.frames = cmn->nframe;
    return s;
}

void CepstralMean::restore(ps_decoder_s* ps) const {
    cmn_t* cmn = ps_get_feat(ps)->cmn_struct;
    // A state saved from a decoder without this structure is empty and changes nothing here.
    if (!cmn || size_t(cmn->veclen) != mean.size()) return;
    std::copy(mean.begin(), mean.end(), cmn->cmn_mean);
    std::copy(sum.begin(), sum.end(), cmn->sum);
    cmn->nframe = frames;
}

void CepstralMean::restoreAsUpdated(ps_decoder_s* ps) const {
    cmn_t* cmn = ps_get_feat(ps)->cmn_struct;
    // Without frames there is no average to work out, and the decoder keeps what it has.
    if (!cmn || size_t(cmn->veclen) != sum.size() || frames <= 0) return;
    for (int32_t i = 0; i < cmn->veclen; ++i) {
        cmn->sum[i] = sum[i];
        cmn->cmn_mean[i] = sum[i] / mfcc_t(frames);
    }
    cmn->nframe = frames;
}

void OwnMean::start(ps_decoder_s* ps) {
    *this = {};
    const cmn_t* cmn = ps_get_feat(ps)->cmn_struct;
    if (!cmn) return;
    m_sum.assign(size_t(cmn->veclen), 0.0);
    m_lastSum.assign(cmn->sum, cmn->sum + cmn->veclen);
    m_lastFrames = cmn->nframe;
}

void OwnMean::fed(ps_decoder_s* ps) {
    const cmn_t* cmn = ps_get_feat(ps)->cmn_struct;
    if (!cmn || size_t(cmn->veclen) != m_sum.size()) return;
    // The sums only grow, unless they were folded (to fewer frames than before).
    if (cmn->nframe > m_lastFrames) {
        // If the count goes from 100 to 110 and a sum from 500 to 530, this adds 30 and 10 frames.
        for (size_t i = 0; i < m_sum.size(); ++i) m_sum[i] += double(cmn->sum[i]) - double(m_lastSum[i]);
        m_frames += cmn->nframe - m_lastFrames;
    }
    // Taken after a fold too, so that the next difference starts from the folded sums.
    m_lastSum.assign(cmn->sum, cmn->sum + cmn->veclen);
    m_lastFrames = cmn->nframe;
}

std::vector<float> OwnMean::mean() const {
    std::vector<float> out;
    if (m_frames <= 0) return out;
    for (double s : m_sum) out.push_back(float(s / m_frames));
    return out;
}

double meanDistance(const std::vector<float>& a, const std::vector<float>& b) {
    double sum = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) sum += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
    return std::sqrt(sum);
}

bool decodeWithItsOwnMean(ps_decoder_s* ps, const std::vector<int16_t>& audio) {
    feat_t* feat = ps_get_feat(ps);
    const cmn_type_t running = feat->cmn;
    feat->cmn = CMN_BATCH;
    const bool started = ps_start_utt(ps) >= 0;
    if (started) {
        ps_process_raw(ps, audio.data(), audio.size(), FALSE, TRUE);
        ps_end_utt(ps);
    }
    // Put back even when the start failed, or later utterances would run in batch mode.
    feat->cmn = running;
    // The batch mean stands for the utterance's frames in the running one.
    if (cmn_t* cmn = feat->cmn_struct; started && cmn) {
        const int32_t frames = std::max(1, ps_get_n_frames(ps));
        // Sum over frames must give the batch mean again: a mean of 3 over 200 frames is stored as
        // 600.
        for (int32_t i = 0; i < cmn->veclen; ++i) cmn->sum[i] = cmn->cmn_mean[i] * mfcc_t(frames);
        cmn->nframe = frames;
    }
    return started;
}

}  // namespace termix::speechrec
