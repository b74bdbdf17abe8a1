// Placeholders until the window's procedures are built; each throws. Delete as they are implemented.
#include "util/failure.h"
#include "window/frm_termix.h"

namespace termix {
namespace { [[noreturn]] void pending() { throw Failure(err::kInvalidCall, u"not built yet"); } }
using S = const std::u16string&;

// Gives frmTermix's playback, recording, cursor, link, button and speech procedures bodies that do
// nothing but throw, so code that calls them links, and a call fails loudly instead of passing
// unnoticed. Each definition goes through pending(), which raises Failure with err::kInvalidCall
// and never returns, so no argument is read and no window state changes first. Parameters stay
// unnamed because none is used, and S only shortens the string type in the signatures. When one of
// these methods gets its real body in another source, its line here must go in the same change, or
// the linker finds two definitions.
void frmTermix::Start() { pending(); }
void frmTermix::PlayAudio(S, bool) { pending(); }
void frmTermix::PlayList() { pending(); }
void frmTermix::StopList() { pending(); }
void frmTermix::StartRecording(int32_t) { pending(); }
void frmTermix::StopRecording() { pending(); }
void frmTermix::ResetRecStatus() { pending(); }
void frmTermix::ShowHotCursor(bool) { pending(); }
void frmTermix::ShowLinkCursor(bool) { pending(); }
void frmTermix::rivetList_LinkEnter(int32_t, int32_t, int32_t, int32_t) { pending(); }
void frmTermix::rivetList_LinkLeave(int32_t, int32_t, int32_t, int32_t) { pending(); }
void frmTermix::rivetList_LinkClick(int32_t, int32_t, int32_t, int32_t, int16_t) { pending(); }
void frmTermix::rosBackground_ButtonPress(S, S) { pending(); }
void frmTermix::rosNav_ButtonPress(S, S) { pending(); }
void frmTermix::rosToolbar_ButtonPress(S, S) { pending(); }
void frmTermix::rosNav_ButtonGotFocus(S, S) { pending(); }
void frmTermix::RosToolbar_ButtonGotFocus(S, S) { pending(); }
void frmTermix::rosBackground_ButtonGotFocus(S, S) { pending(); }
void frmTermix::rosNav_ButtonLostFocus(S, S) { pending(); }
void frmTermix::RosToolbar_ButtonLostFocus(S, S) { pending(); }
void frmTermix::rosBackground_ButtonLostFocus(S, S) { pending(); }
void frmTermix::SR_AudioLevel(int32_t, int32_t) { pending(); }
void frmTermix::SR_SpeechStarted(int32_t) { pending(); }
void frmTermix::SR_RecordingFinished(int32_t, int32_t) { pending(); }
void frmTermix::SR_RecognitionResult(int32_t, S) { pending(); }
void frmTermix::SR_PlaybackFinished(int32_t, int32_t) { pending(); }
void frmTermix::Sr_VisInterface_MicSwitchChanged(bool) { pending(); }
void frmTermix::Sr_VisInterface_PlayBackClicked() { pending(); }
void frmTermix::Sr_VisInterface_RecModeSwitchedOn(bool) { pending(); }
void frmTermix::Sr_VisInterface_SrModeSwitchedOn(bool) { pending(); }
}  // namespace termix
