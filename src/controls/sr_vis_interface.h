// Sr_VisInterface: the learner's speech panel (practice, microphone and recognition switches,
// playback button, level meter, feedback line).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/control.h"
#include "platform/picture.h"

namespace termix {

// The values of setRecordState.
namespace RecordState {
constexpr int32_t Stopped = 1;      // nothing is being recorded
constexpr int32_t Finished = 2;     // a recording has ended and can be played back
constexpr int32_t Listening = 3;    // the microphone listens, no speech yet
constexpr int32_t SpeechHeard = 4;  // speech is being heard
}  // namespace RecordState

struct SrVisInterfaceEvents {
    // Raised only on a learner's action, with the switch's new state.
    std::function<void(bool bOn)> MicSwitchChanged;
    std::function<void()> PlayBackClicked;
    std::function<void(bool bOn)> RecModeSwitchedOn;
    std::function<void(bool bOn)> SrModeSwitchedOn;
};

class ISrVisInterface : public IControl {
public:
    // Handlers of the control's events; replaces earlier ones. Events fire on the UI thread.
    virtual void bindEvents(SrVisInterfaceEvents events) = 0;

    // folder (without trailing separator) holds the panel's pictures; picture: the window's
    // background, of which the control keeps a reference; srOffered: recognition offered.
    // Missing pictures leave plain buttons and are not an error.
    virtual void InitInterface(const std::u16string& folder, Picture picture, bool srOffered) = 0;
    // The level meter at level (0 to 100; values outside are held to it).
    virtual void ShowLevel(float level) = 0;
    // The level meter back at 0.
    virtual void ResetLevel() = 0;
    // One of the RecordState values; the panel shows it until the next call.
    virtual void setRecordState(int32_t state) = 0;
    // The feedback line's text, shown while SrFeedbackShown is True.
    virtual void setSrFeedbackText(const std::u16string& text) = 0;
    // Extension: the phrase last judged with its words marked as the recogniser's WordsJudged
    // event gives them (lpszWords in that event's form); the panel shows them until speech is heard
    // again. An empty phrase clears them.
    virtual void setWordMarks(const std::u16string& phrase, const std::u16string& words) {
        (void)phrase;
        (void)words;
    }
    virtual void setSrFeedbackShown(bool v) = 0;
    // The switches' states. Setting one redraws the panel and raises no event (events come
    // from the learner only).
    virtual bool MicSwitchOn() const = 0;
    virtual void setMicSwitchOn(bool v) = 0;
    virtual bool SrModeOn() const = 0;
    virtual void setSrModeOn(bool v) = 0;
    // False: the recognition switch is shown unavailable.
    virtual bool SrAvailable() const = 0;
    virtual void setSrAvailable(bool v) = 0;
    // Whether the learner can press the playback button.
    virtual void setPlayBackEnabled(bool v) = 0;
    virtual bool RecModeOn() const = 0;
    virtual void setRecModeOn(bool v) = 0;

    // Tool-tip texts and their style.
    virtual void setMicSwitchTT(const std::u16string& text) = 0;
    virtual void setPlaybackTT(const std::u16string& text) = 0;
    virtual void setSrSwitchButTT(const std::u16string& text) = 0;
    virtual void setShowToolTip(bool v) = 0;
    virtual void setToolTipTime(int16_t v) = 0;
    virtual void setToolTipFontSize(int16_t v) = 0;
    virtual void setToolTipFontBold(bool v) = 0;
    virtual void setToolTipForeColor(OLE_COLOR c) = 0;
    virtual void setToolTipShadowColor(OLE_COLOR c) = 0;
    virtual void setToolTipBackColor(OLE_COLOR c) = 0;
    // The feedback line's font and colour; an unknown font name falls back to the default.
    virtual void setSrFeedbackFontName(const std::u16string& name) = 0;
    virtual void setSrFeedbackFontSize(float size) = 0;
    virtual void setSrFeedbackFontBold(bool v) = 0;
    virtual void setSrFeedbackForeColor(OLE_COLOR c) = 0;
    // vbCustom (99) shows MouseIcon over the panel.
    virtual void setMousePointer(int16_t pointer) = 0;
    virtual void setMouseIcon(Picture icon) = 0;
};

}  // namespace termix
