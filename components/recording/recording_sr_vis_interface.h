// Recording decorator of the learner's speech panel.
#pragma once

#include "controls/sr_vis_interface.h"
#include "recording/decorator.h"

namespace termix::recording {

class RecordingSrVisInterface final : public RecordingControl<ISrVisInterface> {
public:
    using RecordingControl::RecordingControl;

    void bindEvents(SrVisInterfaceEvents events) override;
    void InitInterface(const std::u16string& folder, Picture picture, bool srOffered) override;
    void ShowLevel(float level) override;
    void ResetLevel() override;
    void setRecordState(int32_t state) override;
    void setSrFeedbackText(const std::u16string& text) override;
    // Takes two texts at once, so it is treated as an operation and not as a property write,
    // despite its name.
    void setWordMarks(const std::u16string& phrase, const std::u16string& words) override;
    void setSrFeedbackShown(bool v) override;
    bool MicSwitchOn() const override;
    void setMicSwitchOn(bool v) override;
    bool SrModeOn() const override;
    void setSrModeOn(bool v) override;
    bool SrAvailable() const override;
    void setSrAvailable(bool v) override;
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
    // Taken by value, which lets the implementation move the picture on instead of copying the
    // shared reference.
    void setMouseIcon(Picture icon) override;
};

}  // namespace termix::recording
