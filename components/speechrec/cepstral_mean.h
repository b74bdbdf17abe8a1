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
    // Restores this state with its mean worked out from its frames (sum over frames), as the
    // front end updates it at an utterance's end.
    void restoreAsUpdated(ps_decoder_s* ps) const;
};

// An utterance's own cepstral mean as a decoder hears it, read from the running sums its front end
// keeps over the frames it normalises (speech, and the quiet its voice detection lets through).
// Those sums fold their older frames away now and then; a block fed while they did is left out.
class OwnMean {
public:
    // From the decoder's state now, before the utterance's first block.
    void start(ps_decoder_s* ps);
    // After each block the decoder was fed.
    void fed(ps_decoder_s* ps);
    int frames() const { return m_frames; }
    bool tracking() const { return !m_sum.empty(); }
    // Empty before any frame.
    std::vector<float> mean() const;

private:
    std::vector<double> m_sum;
    int m_frames = 0;
    std::vector<float> m_lastSum;
    int32_t m_lastFrames = 0;
};

// The Euclidean distance between two cepstral means (as many coefficients as both have).
double meanDistance(const std::vector<float>& a, const std::vector<float>& b);

// Decodes the utterance again whole, normalised by its own cepstral mean, which the running mean
// then starts from. The front end keeps to its live mean once it has been fed in blocks (a
// decoding of a whole utterance would still use the mean it started from), so the batch mean is
// asked for explicitly. False when the decoding cannot start.
bool decodeWithItsOwnMean(ps_decoder_s* ps, const std::vector<int16_t>& audio);

}  // namespace termix::speechrec
