// Events of the recogniser SR: level, speech heard, recording ended, result judged, playback ended.
#include "base/narrow.h"
#include "content/mod_termix.h"
#include "window/busy_guard.h"
#include "window/frm_termix.h"
#include "window/rec_status.h"
#include "window/ui.h"

namespace termix {

namespace {
constexpr int32_t kNothingKept = 3;
constexpr int32_t kRecognised = 1;
}  // namespace

void frmTermix::SR_AudioLevel(int32_t, int32_t nVolume) { Sr_VisInterface->ShowLevel(static_cast<float>(nVolume)); }

// The window stays disabled until the utterance has been dealt with.
void frmTermix::SR_SpeechStarted(int32_t) {
    Sr_VisInterface->setSrFeedbackText(u"");
    Sr_VisInterface->setRecordState(RecordState::SpeechHeard);
    beginBusy();
    m_busyForSpeech = true;
}

void frmTermix::SR_RecordingFinished(int32_t nStatus, int32_t nReason) {
    whileBusy(*this, [&] {
        // A take lost for want of a writable file is the learner's loss: say so, and report it.
        if (nStatus == kTakeNotWritten) {
            raiseNotifyError(kTakeNotWritten, modTermix().TempWaveFile);
            Sr_VisInterface->setSrFeedbackShown(true);
            Sr_VisInterface->setSrFeedbackText(u"Recording not saved");
        }
        if (nReason == kNothingKept) {
            // In recognition mode a result still follows; it restarts listening instead of being judged.
            if (RecStatus == rec::kRecording) StartRecording(rec::kRecording);
            else RestartPending = true;
            // A burst of noise disabled the window as speech; nothing else will give it back.
            if (m_busyForSpeech) endBusy();
            return;
        }
        Sr_VisInterface->setRecordState(RecordState::Finished);
        ui::DoEvents();
        Sr_VisInterface->ResetLevel();
        if (Sr_VisInterface->SrModeOn()) return;  // the feedback sound's end enables the window
        Sr_VisInterface->setPlayBackEnabled(true);
        endBusy();
        StartRecording(RecStatus);
    });
}

void frmTermix::SR_RecognitionResult(int32_t nStatus, const std::u16string& lpszPhrase) {
    whileBusy(*this, [&] {
        const modTermixState& mod = modTermix();
        if (RestartPending) {
            StartRecording(RecStatus);
            RestartPending = false;
            return;
        }
        if (nStatus == kRecognised && lpszPhrase == currentPhrase()) {
            SR->PlayFile(mod.AudioFolder + mod.RightWav);
        } else {
            Sr_VisInterface->setSrFeedbackShown(true);
            Sr_VisInterface->setSrFeedbackText(u"Not Understood");
            SR->PlayFile(mod.AudioFolder + mod.WrongWav);
        }
        Sr_VisInterface->setPlayBackEnabled(true);
    });
}

void frmTermix::SR_PlaybackFinished(int32_t, int32_t) {
    whileBusy(*this, [&] {
        if (ListPlaying) {
            if (isCutShortPlayback()) return;
            PlayCount = toInt16(PlayCount + 1);
            PlayList();
            return;
        }
        Sr_VisInterface->ResetLevel();
        if (Sr_VisInterface->MicSwitchOn()) StartRecording(RecStatus);
        endBusy();
    });
}

}  // namespace termix
