// Test double of the learner's speech panel.
#include "fakes/fake_sr_vis_interface.h"

namespace termix::fakes {

// The field changes before the event, so a handler that reads MicSwitchOn already sees the new
// value. The event is raised even when the value stays the same.
void FakeSrVisInterface::learnerMic(bool on) {
    micSwitchOn = on;
    if (events.MicSwitchChanged) events.MicSwitchChanged(on);
}
// The handler gets the new value for both directions, so despite the event's name it also runs
// with false when practice is switched off.
void FakeSrVisInterface::learnerPractice(bool on) {
    recModeOn = on;
    if (events.RecModeSwitchedOn) events.RecModeSwitchedOn(on);
}
// Does not consult srAvailable: a test can switch recognition on while it is marked unavailable.
void FakeSrVisInterface::learnerRecognition(bool on) {
    srModeOn = on;
    if (events.SrModeSwitchedOn) events.SrModeSwitchedOn(on);
}
bool FakeSrVisInterface::learnerPlayback() {
    // Playback is the one driver with a gate: it needs setPlayBackEnabled(true), or the field set
    // directly, first.
    if (!playBackEnabled) return false;
    if (events.PlayBackClicked) events.PlayBackClicked();
    // True reports that the button was enabled, whether or not a handler is bound.
    return true;
}

// Keeps the arguments of the latest call and counts all calls. The other properties are left
// alone; in particular srOffered is not copied to srAvailable.
void FakeSrVisInterface::InitInterface(const std::u16string& folder, Picture picture, bool srOffered) {
    hit("InitInterface");
    ++initCount;
    initFolder = folder;
    initPicture = std::move(picture);
    initSrOffered = srOffered;
}
// Levels are appended unclamped and in call order, so a test can check the whole sequence.
void FakeSrVisInterface::ShowLevel(float level) { hit("ShowLevel"); levels.push_back(level); }
// Only counts; the levels gathered so far stay in the list.
void FakeSrVisInterface::ResetLevel() { hit("ResetLevel"); ++resetLevelCount; }
void FakeSrVisInterface::setRecordState(int32_t s) { hit("RecordState"); recordState = s; }
// Text and visibility are independent: setting a text does not show it, and hiding the feedback
// keeps the text.
void FakeSrVisInterface::setSrFeedbackText(const std::u16string& t) { hit("SrFeedbackText"); srFeedbackText = t; }
void FakeSrVisInterface::setSrFeedbackShown(bool v) { hit("SrFeedbackShown"); srFeedbackShown = v; }
// Getter and setter pass the same name to hit, so that name alone does not tell a read from a
// write.
bool FakeSrVisInterface::MicSwitchOn() const { hit("MicSwitchOn"); return micSwitchOn; }
// Changes the switch without raising MicSwitchChanged; only learnerMic raises it. The same split
// holds for the recognition and practice modes, so code that sets a switch gets no event back from
// this double.
void FakeSrVisInterface::setMicSwitchOn(bool v) { hit("MicSwitchOn"); micSwitchOn = v; }
bool FakeSrVisInterface::SrModeOn() const { hit("SrModeOn"); return srModeOn; }
void FakeSrVisInterface::setSrModeOn(bool v) { hit("SrModeOn"); srModeOn = v; }
bool FakeSrVisInterface::SrAvailable() const { hit("SrAvailable"); return srAvailable; }
void FakeSrVisInterface::setSrAvailable(bool v) { hit("SrAvailable"); srAvailable = v; }
// Decides whether learnerPlayback raises its event.
void FakeSrVisInterface::setPlayBackEnabled(bool v) { hit("PlayBackEnabled"); playBackEnabled = v; }
bool FakeSrVisInterface::RecModeOn() const { hit("RecModeOn"); return recModeOn; }
void FakeSrVisInterface::setRecModeOn(bool v) { hit("RecModeOn"); recModeOn = v; }
void FakeSrVisInterface::setMicSwitchTT(const std::u16string& t) { hit("MicSwitchTT"); micSwitchTT = t; }
void FakeSrVisInterface::setPlaybackTT(const std::u16string& t) { hit("PlaybackTT"); playbackTT = t; }
void FakeSrVisInterface::setSrSwitchButTT(const std::u16string& t) { hit("SrSwitchButTT"); srSwitchButTT = t; }
void FakeSrVisInterface::setShowToolTip(bool v) { hit("ShowToolTip"); showToolTip = v; }
void FakeSrVisInterface::setToolTipTime(int16_t v) { hit("ToolTipTime"); toolTipTime = v; }
void FakeSrVisInterface::setToolTipFontSize(int16_t v) { hit("ToolTipFontSize"); toolTipFontSize = v; }
void FakeSrVisInterface::setToolTipFontBold(bool v) { hit("ToolTipFontBold"); toolTipFontBold = v; }
void FakeSrVisInterface::setToolTipForeColor(OLE_COLOR c) { hit("ToolTipForeColor"); toolTipForeColor = c; }
void FakeSrVisInterface::setToolTipShadowColor(OLE_COLOR c) { hit("ToolTipShadowColor"); toolTipShadowColor = c; }
void FakeSrVisInterface::setToolTipBackColor(OLE_COLOR c) { hit("ToolTipBackColor"); toolTipBackColor = c; }
void FakeSrVisInterface::setSrFeedbackFontName(const std::u16string& n) {
    hit("SrFeedbackFontName");
    srFeedbackFontName = n;
}
void FakeSrVisInterface::setSrFeedbackFontSize(float s) { hit("SrFeedbackFontSize"); srFeedbackFontSize = s; }
void FakeSrVisInterface::setSrFeedbackFontBold(bool v) { hit("SrFeedbackFontBold"); srFeedbackFontBold = v; }
void FakeSrVisInterface::setSrFeedbackForeColor(OLE_COLOR c) { hit("SrFeedbackForeColor"); srFeedbackForeColor = c; }
void FakeSrVisInterface::setMousePointer(int16_t p) { hit("MousePointer"); mousePointer = p; }
// The icon and the pointer number are stored separately; setting one does not alter the other.
void FakeSrVisInterface::setMouseIcon(Picture icon) { hit("MouseIcon"); mouseIcon = std::move(icon); }

}  // namespace termix::fakes
