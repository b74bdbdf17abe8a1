// A decoder's live cepstral mean, saved and restored: every decoder that judges one utterance
// must see the same features, and the next utterance must not see its audio twice.
#pragma once

#include <cstdint>
#include <vector>

struct ps_decoder_s;

namespace termix::speechrec {

struct CepstralMean {
    std::vector<float> mean, sum;
    int32_t frames = 0;  // the frames behind it; 0: still the model's prior
    static CepstralMean save(ps_decoder_s* ps);
    void restore(ps_decoder_s* ps) const;
};

}  // namespace termix::speechrec
