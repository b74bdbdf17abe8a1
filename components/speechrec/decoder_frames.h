// Where in the utterance's audio a decoder's first searched frame lies. The decoder's voice
// detection drops the silence before the speech (its cepstral mean is better for it), and its
// path's frames start at the first frame it searched.
#pragma once

namespace termix::speechrec {

class DecoderFrames {
public:
    // After more audio was fed: fed is the count of whole 10 ms frames fed so far, searched the
    // decoder's count of frames searched so far (ps_get_n_frames less one: it counts one before
    // any frame is searched).
    void fed(int fed, int searched);
    // The audio frame (from 0, the first frame fed) of the first frame searched; 0 before any.
    int firstAudioFrame() const { return m_first; }

    // The decoder's features lag the audio (the analysis window and the look-ahead of the
    // deltas): after audio frame k, frame k - kLag is the newest one searched (measured with its
    // voice detection off, when every audio frame is searched).
    static constexpr int kLag = 5;

private:
    int m_fed = 0, m_searched = 0, m_first = 0;
    bool m_placed = false;
};

}  // namespace termix::speechrec
