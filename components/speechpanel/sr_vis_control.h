// SrVisControl: the learner's speech panel behind ISrVisInterface.
#pragma once

#include <QPointer>

#include "controls/sr_vis_interface.h"
#include "platform/widget_control.h"
#include "speechpanel/speech_panel_widget.h"

namespace termix::qt {

// Puts the speech panel widget behind the control interface and holds the switch states it shows.
// Property setters and learner clicks both change these states and meet in refresh(), but just the
// learner methods call the handlers given to bindEvents. The state getters answer from the stored
// values, so they work even after the widget is gone.
class SrVisControl : public WidgetControl<ISrVisInterface> {
public:
    SrVisControl(QWidget* parent, const std::u16string& name);
    ~SrVisControl() override;

    // Replaces the whole set of handlers; those bound earlier are not kept.
    void bindEvents(SrVisInterfaceEvents events) override { m_events = std::move(events); }
    void InitInterface(const std::u16string& folder, Picture picture, bool srOffered) override;
    void ShowLevel(float level) override;
    void ResetLevel() override;
    void setRecordState(int32_t state) override;
    void setSrFeedbackText(const std::u16string& text) override;
    void setWordMarks(const std::u16string& phrase, const std::u16string& words) override;
    void setSrFeedbackShown(bool v) override;
    bool MicSwitchOn() const override { return m_micOn; }
    void setMicSwitchOn(bool v) override;
    bool SrModeOn() const override { return m_srOn; }
    void setSrModeOn(bool v) override;
    bool SrAvailable() const override { return m_srAvailable; }
    void setSrAvailable(bool v) override;
    void setPlayBackEnabled(bool v) override;
    bool RecModeOn() const override { return m_recOn; }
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

    // Exactly what the learner's click on each switch does (for scripted sessions and tests).
    void learnerTogglePractice();
    void learnerToggleMic();
    void learnerToggleRecognition();
    void learnerPlayBack();

    bool playBackEnabled() const { return m_playBackEnabled; }
    // Null once the widget has been destroyed.
    SpeechPanelWidget* panel() const { return m_panel; }

private:
    void refresh();
    // Runs change at once, before returning, so it may capture locals by reference; it is not run
    // when the panel is gone.
    void editTip(const std::function<void(TipStyle&)>& change);
    void applyFeedbackStyle();
    void applyPointer();

    // Clears itself when the widget is destroyed elsewhere, which the destructor relies on.
    QPointer<SpeechPanelWidget> m_panel;
    SrVisInterfaceEvents m_events;
    // Stored independently; refresh() works out what is usable. With m_srOn and m_srAvailable true
    // but m_recOn false, the recognition button is visible and on, yet unusable.
    bool m_recOn = false, m_micOn = false, m_srOn = false, m_srAvailable = false, m_playBackEnabled = false;
    QString m_feedbackText;
    bool m_feedbackShown = false;
    QFont m_feedbackFont;
    // 0 is black.
    OLE_COLOR m_feedbackColour = 0;
    int16_t m_pointer = 0;
    // Kept so that an icon set before the pointer becomes 99 is not lost.
    Picture m_icon;
};

}  // namespace termix::qt
