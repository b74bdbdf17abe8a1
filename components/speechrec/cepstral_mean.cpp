// Reading and writing the live cepstral mean of a decoder's front end.
#include "cepstral_mean.h"

#include <cmn.h>
#include <feat.h>
#include <pocketsphinx.h>

#include <algorithm>
#include <type_traits>

namespace termix::speechrec {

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
    if (!cmn || size_t(cmn->veclen) != mean.size()) return;
    std::copy(mean.begin(), mean.end(), cmn->cmn_mean);
    std::copy(sum.begin(), sum.end(), cmn->sum);
    cmn->nframe = frames;
}

}  // namespace termix::speechrec
