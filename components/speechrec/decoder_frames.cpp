// Following the decoder's frame count as audio is fed, one 10 ms frame at a time.
#include "decoder_frames.h"

namespace termix::speechrec {

void DecoderFrames::fed(int searched) {
    const int audio = m_fed++;
    // The first time the decoder keeps pace (one new frame for one fed), the frames it released
    // in a burst before (the onset it had held back) lead straight up to this one.
    if (!m_placed && searched > 0 && searched == m_searched + 1) {
        m_first = (audio - kLag) - (searched - 1);
        if (m_first < 0) m_first = 0;
        m_placed = true;
    }
    m_searched = searched;
}

}  // namespace termix::speechrec
