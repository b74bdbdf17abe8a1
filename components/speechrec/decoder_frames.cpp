// Following the decoder's frame count as audio is fed.
#include "decoder_frames.h"

namespace termix::speechrec {

void DecoderFrames::fed(int fed, int searched) {
    // The first time the decoder keeps pace (one new frame for one fed), the frames it released
    // in a burst before (the onset it had held back) lead straight up to this one. Larger blocks
    // fed before do not matter: the decoder is fed as the caller feeds it, since how its input is
    // split changes its scores.
    if (!m_placed && searched > 0 && fed == m_fed + 1 && searched == m_searched + 1) {
        m_first = (fed - 1 - kLag) - (searched - 1);
        if (m_first < 0) m_first = 0;
        m_placed = true;
    }
    m_fed = fed;
    m_searched = searched;
}

}  // namespace termix::speechrec
