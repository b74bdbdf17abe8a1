// Test double of the learner's speech panel: keeps every property; drivers act as the learner
// would on the panel (the switch changes, then the panel raises its event).
#pragma once

#include <string>
#include <vector>

#include "controls/sr_vis_interface.h"
#include "fakes/fake_control.h"

namespace termix::fakes {

// Properties set by the code under test land in public fields, which a test can read or preset
// directly without passing through hit. The learner drivers write the same fields and then call
// the handlers given to bindEvents; without a bound handler they change the field only.
class FakeSrVisInterface final : public FakeControl<ISrVisInterface> {
public:
    using FakeControl::FakeControl;

    // ---- Drivers ----
    void learnerMic(bool on);
    // Drives recModeOn and the RecModeSwitchedOn event, with either value.
    void learnerPractice(bool on);
    // Drives srModeOn and the SrModeSwitchedOn event, with either value.
    void learnerRecognition(bool on);
    // Raises PlayBackClicked when the playback button is enabled; false (nothing raised) otherwise.
    bool learnerPlayback();

    // ---- ISrVisInterface ----
    void bindEvents(SrVisInterfaceEvents e) override { events = std::move(e); }
    // May be called repeatedly: the init fields then hold the last call's arguments and initCount
    // the number of calls.
    void InitInterface(const std::u16string& folder, Picture picture, bool srOffered) override;
    void ShowLevel(float level) override;
    // Leaves the recorded levels in place, so they still span the whole test.
    void ResetLevel() override;
    void setRecordState(int32_t state) override;
    void setSrFeedbackText(const std::u16string& text) override;
    // Independent of the text, which is kept while hidden.
    void setSrFeedbackShown(bool v) override;
    bool MicSwitchOn() const override;
    void setMicSwitchOn(bool v) override;
    bool SrModeOn() const override;
    void setSrModeOn(bool v) override;
    bool SrAvailable() const override;
    void setSrAvailable(bool v) override;
    // Has no getter in this class; its effect shows in playBackEnabled and in learnerPlayback.
    void setPlayBackEnabled(bool v) override;
    bool RecModeOn() const override;
    void setRecModeOn(bool v) override;
    void setMicSwitchTT(const std::u16string& text) override;
    void setPlaybackTT(const std::u16string& text) override;
    void setSrSwitchButTT(const std::u16string& text) override;
    void setShowToolTip(bool v) override;
    void setToolTipTime(int16_t v) override;
    void setToolTipFontSize(int16_t v) override;
    void setToolTipFontBold(bool v) override;
    void setToolTipForeColor(OLE_COLOR c) override;
    void setToolTipShadowColor(OLE_COLOR c) override;
    void setToolTipBackColor(OLE_COLOR c) override;
    void setSrFeedbackFontName(const std::u16string& name) override;
    void setSrFeedbackFontSize(float size) override;
    void setSrFeedbackFontBold(bool v) override;
    void setSrFeedbackForeColor(OLE_COLOR c) override;
    void setMousePointer(int16_t pointer) override;
    void setMouseIcon(Picture icon) override;

    // ---- State ----
    SrVisInterfaceEvents events;
    // Zero means InitInterface has not run, which tells the defaults below apart from arguments
    // that happen to be equal.
    int initCount = 0;
    std::u16string initFolder;
    Picture initPicture;
    bool initSrOffered = false;
    std::vector<float> levels;  // every ShowLevel, in order
    // Counted apart from levels, so the order between ShowLevel and ResetLevel calls can't be read
    // from these two fields.
    int resetLevelCount = 0;
    int32_t recordState = 0;
    std::u16string srFeedbackText;
    bool srFeedbackShown = false;
    // All start off, so learnerPlayback returns false until playback is enabled.
    bool micSwitchOn = false, srModeOn = false, srAvailable = false, playBackEnabled = false, recModeOn = false;
    std::u16string micSwitchTT, playbackTT, srSwitchButTT;
    bool showToolTip = false;
    int16_t toolTipTime = 0, toolTipFontSize = 0;
    bool toolTipFontBold = false;
    // Two of these colours start non-zero. A test that checks they get set should use other
    // values, or the default would satisfy it.
    OLE_COLOR toolTipForeColor = 0, toolTipShadowColor = 0xFFFFFF, toolTipBackColor = 0xDFFFFF;
    std::u16string srFeedbackFontName = u"Arial";
    // 8.25 is exact in binary floating point, so comparing it with == is reliable.
    float srFeedbackFontSize = 8.25f;
    bool srFeedbackFontBold = false;
    OLE_COLOR srFeedbackForeColor = 0;
    int16_t mousePointer = 0;
    Picture mouseIcon;
};

}  // namespace termix::fakes
