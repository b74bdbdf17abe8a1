// SrVisControl: the learner's speech panel behind ISrVisInterface.
#include "speechpanel/sr_vis_control.h"

#include <QCursor>

#include "platform/event_guard.h"
#include "platform/place_control.h"
#include "platform/qt_bridge.h"
#include "rose/ole_color.h"
#include "speechpanel/create_speech_panel.h"
#include "speechpanel/word_marks.h"

namespace termix::qt {

// Keeps the speech panel's switch states and passes them on to the widget. Clicks run the learner
// methods: the three toggles flip a state, call refresh and then deliver their event, and playback
// just delivers. The property setters change the same states but deliver no event. Feedback text,
// font, colour and pointer are kept here too, while the tip's style lives in the widget. Once the
// widget is gone, calls still update the states kept here but leave the panel alone.
SrVisControl::SrVisControl(QWidget* parent, const std::u16string& name) {
    auto* panel = new SpeechPanelWidget(parent);
    panel->setObjectName(toQString(name));
    // Must be set before refresh() below, which returns at once while it is null.
    m_panel = panel;
    attach(panel, registerWindow(panel, u"Sr_VisInterface"));
    panel->show();  // visible by default, like every control on a form, even on a shown form
    // Starting from the widget's own font lets a later change of name, size or weight keep the
    // other attributes.
    m_feedbackFont = panel->font();
    panel->practice()->onPress = [this](RoseButton&) { learnerTogglePractice(); };
    panel->mic()->onPress = [this](RoseButton&) { learnerToggleMic(); };
    panel->recognition()->onPress = [this](RoseButton&) { learnerToggleRecognition(); };
    panel->playback()->onPress = [this](RoseButton&) { learnerPlayBack(); };
    refresh();
}

SrVisControl::~SrVisControl() {
    // Null when the widget was destroyed first: QPointer clears itself.
    if (!m_panel) return;
    m_panel->hide();
    // The callbacks hold a bare this, and the widget lives on until its deferred deletion; a late
    // press would otherwise reach a destroyed control.
    for (RoseButton* b : {m_panel->practice(), m_panel->mic(), m_panel->recognition(), m_panel->playback()})
        b->onPress = nullptr;
    m_panel->deleteLater();  // the panel may be inside one of its own events
}

// The switches follow the states: mic and recognition work only while practising, recognition
// is offered only when available, playback only when enabled.
void SrVisControl::refresh() {
    if (!m_panel) return;
    m_panel->updateLooks(m_recOn, m_micOn, m_srOn);
    // Ending practice leaves m_micOn and m_srOn as they were: a microphone that was on still
    // counts as on when practice resumes.
    m_panel->mic()->setUsable(m_recOn);
    m_panel->recognition()->setVisible(m_srAvailable);
    m_panel->recognition()->setUsable(m_recOn && m_srAvailable);
    m_panel->playback()->setUsable(m_playBackEnabled);
}

void SrVisControl::learnerTogglePractice() {
    m_recOn = !m_recOn;
    // The panel shows the new state before the handler runs, so a handler that sets the switch
    // back has the last word.
    refresh();
    // Delivered from a local copy, so a handler that binds other events does not replace the
    // function being run.
    const auto handler = m_events.RecModeSwitchedOn;
    qt::deliver("termix", "RecModeSwitchedOn", handler, m_recOn);
}

void SrVisControl::learnerToggleMic() {
    // Tested here as well as through setUsable, since this method can also be called directly
    // without a click.
    if (!m_recOn) return;
    m_micOn = !m_micOn;
    refresh();
    const auto handler = m_events.MicSwitchChanged;
    qt::deliver("termix", "MicSwitchChanged", handler, m_micOn);
}

void SrVisControl::learnerToggleRecognition() {
    if (!m_recOn || !m_srAvailable) return;
    m_srOn = !m_srOn;
    refresh();
    const auto handler = m_events.SrModeSwitchedOn;
    qt::deliver("termix", "SrModeSwitchedOn", handler, m_srOn);
}

void SrVisControl::learnerPlayBack() {
    if (!m_playBackEnabled) return;
    const auto handler = m_events.PlayBackClicked;
    qt::deliver("termix", "PlayBackClicked", handler);
}

void SrVisControl::InitInterface(const std::u16string& folder, Picture picture, bool srOffered) {
    if (!m_panel) return;
    // Only stores the folder, so refresh() has to follow for the switches to take their looks from
    // it.
    m_panel->setPictureFolder(toQString(folder));
    m_panel->setBackdrop(imageOf(picture));
    m_srAvailable = srOffered;
    refresh();
}

void SrVisControl::ShowLevel(float level) {
    if (m_panel) m_panel->setLevel(level);
}
void SrVisControl::ResetLevel() {
    if (m_panel) m_panel->setLevel(0);
}
void SrVisControl::setRecordState(int32_t state) {
    if (m_panel) m_panel->setRecordState(state);
}

void SrVisControl::setWordMarks(const std::u16string& phrase, const std::u16string& words) {
    if (m_panel) m_panel->setWordMarks(wordMarks(qt::toQString(phrase), qt::toQString(words)));
}

void SrVisControl::setSrFeedbackText(const std::u16string& text) {
    // setFeedback takes text and visibility together, so both are remembered: a text set while
    // hidden is there when the line is shown later.
    m_feedbackText = toQString(text);
    if (m_panel) m_panel->setFeedback(m_feedbackText, m_feedbackShown);
}
void SrVisControl::setSrFeedbackShown(bool v) {
    m_feedbackShown = v;
    if (m_panel) m_panel->setFeedback(m_feedbackText, m_feedbackShown);
}

// These setters skip the learner's conditions: setMicSwitchOn(true) outside practice is stored,
// and the button merely stays unusable.
void SrVisControl::setMicSwitchOn(bool v) { m_micOn = v, refresh(); }
void SrVisControl::setSrModeOn(bool v) { m_srOn = v, refresh(); }
void SrVisControl::setSrAvailable(bool v) { m_srAvailable = v, refresh(); }
void SrVisControl::setPlayBackEnabled(bool v) { m_playBackEnabled = v, refresh(); }
void SrVisControl::setRecModeOn(bool v) { m_recOn = v, refresh(); }

void SrVisControl::setMicSwitchTT(const std::u16string& text) {
    if (m_panel) m_panel->mic()->setToolTipText(toQString(text));
}
void SrVisControl::setPlaybackTT(const std::u16string& text) {
    if (m_panel) m_panel->playback()->setToolTipText(toQString(text));
}
void SrVisControl::setSrSwitchButTT(const std::u16string& text) {
    if (m_panel) m_panel->recognition()->setToolTipText(toQString(text));
}

// Reads the whole style, lets change alter a copy and writes it back, so the fields a setter does
// not touch keep their values.
void SrVisControl::editTip(const std::function<void(TipStyle&)>& change) {
    if (!m_panel) return;
    TipStyle style = m_panel->tip().style();
    change(style);
    m_panel->tip().setStyle(style);
}
void SrVisControl::setShowToolTip(bool v) { editTip([v](TipStyle& s) { s.enabled = v; }); }
// A negative time becomes 0, so -5 is stored as 0.
void SrVisControl::setToolTipTime(int16_t v) { editTip([v](TipStyle& s) { s.timeMs = std::max<int>(0, v); }); }
void SrVisControl::setToolTipFontSize(int16_t v) {
    if (v > 0) editTip([v](TipStyle& s) { s.pointSize = v; });
}
void SrVisControl::setToolTipFontBold(bool v) { editTip([v](TipStyle& s) { s.bold = v; }); }
void SrVisControl::setToolTipForeColor(OLE_COLOR c) { editTip([c](TipStyle& s) { s.fore = colorOf(c); }); }
void SrVisControl::setToolTipShadowColor(OLE_COLOR c) { editTip([c](TipStyle& s) { s.shadow = colorOf(c); }); }
void SrVisControl::setToolTipBackColor(OLE_COLOR c) { editTip([c](TipStyle& s) { s.back = colorOf(c); }); }

// Font and colour go over together, so setting just the font also applies the colour held here.
void SrVisControl::applyFeedbackStyle() {
    if (m_panel) m_panel->setFeedbackStyle(m_feedbackFont, colorOf(m_feedbackColour));
}
void SrVisControl::setSrFeedbackFontName(const std::u16string& name) {
    m_feedbackFont.setFamily(toQString(name));
    applyFeedbackStyle();
}
void SrVisControl::setSrFeedbackFontSize(float size) {
    // QFont needs a size above 0; other values keep the former size.
    if (size > 0) m_feedbackFont.setPointSizeF(size);
    applyFeedbackStyle();
}
void SrVisControl::setSrFeedbackFontBold(bool v) {
    m_feedbackFont.setBold(v);
    applyFeedbackStyle();
}
void SrVisControl::setSrFeedbackForeColor(OLE_COLOR c) {
    m_feedbackColour = c;
    applyFeedbackStyle();
}

// MousePointer 99 shows MouseIcon over the panel; any other value the normal pointer.
void SrVisControl::applyPointer() {
    if (!m_panel) return;
    const QImage icon = imageOf(m_icon);
    // Pointer and icon may be set in either order, as both setters come here; 99 without a usable
    // icon falls back to the normal pointer.
    if (m_pointer == vbCustom && !icon.isNull())
        m_panel->setCursor(QCursor(QPixmap::fromImage(icon)));
    else
        m_panel->unsetCursor();
}
void SrVisControl::setMousePointer(int16_t pointer) {
    m_pointer = pointer;
    applyPointer();
}
void SrVisControl::setMouseIcon(Picture icon) {
    m_icon = std::move(icon);
    applyPointer();
}

// The caller owns the returned control; destroying it hides the widget and schedules its deletion.
std::unique_ptr<ISrVisInterface> createSrVisInterface(QWidget* parent, const std::u16string& name, const Place& place) {
    auto panel = std::make_unique<SrVisControl>(parent, name);
    placeControl(*panel, place);
    return panel;
}

}  // namespace termix::qt
