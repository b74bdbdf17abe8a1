// Recording decorator of the toolkit picture box.
#include "recording/recording_picture_box.h"

namespace termix::recording {

void RecordingPictureBox::setPicture(Picture p) { m_rec.set("Picture", p, [&] { m_inner.setPicture(std::move(p)); }); }

}  // namespace termix::recording
