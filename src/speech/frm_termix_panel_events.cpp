// Events of the speech panel: the learner's microphone, playback, practice and recognition switches.
#include "content/mod_termix.h"
#include "window/busy_guard.h"
#include "window/frm_termix.h"
#include "window/rec_status.h"
#include "window/ui.h"

namespace termix {

// Each panel handler runs inside whileBusy with the form disabled: it stops a playing list, brings
// the recogniser's phrase, RecStatus and the recording into line with the switch, then lets
// waiting messages run and enables the form again. Playback is the exception: it leaves the form
// disabled, and SR_PlaybackFinished ends the busy state. RecStatus is the state shared with the
// recogniser's events, and it is also the mode given to StartRecording, so it has to be set before
// a recording starts.
void frmTermix::Sr_VisInterface_MicSwitchChanged(bool bOn) {
    whileBusy(*this, [&] {
        form().setEnabled(false);
        if (ListPlaying) {
            StopList();
            if (Sr_VisInterface->SrModeOn()) {
                SR->ActivatePhrase(currentPhrase());
                RecStatus = rec::kRecognitionIdle;
            }
        }
        if (bOn) {
            RecStatus = rec::afterMicOn(RecStatus);
            StartRecording(RecStatus);
        } else {
            StopRecording();
            RecStatus = rec::afterMicOff(Sr_VisInterface->SrModeOn());
        }
        ui::DoEvents();
        form().setEnabled(true);
    });
}

// The end of the playback restarts listening and enables the window.
void frmTermix::Sr_VisInterface_PlayBackClicked() {
    whileBusy(*this, [&] {
        form().setEnabled(false);
        ui::SetCursor(BusyCursor);
        if (ListPlaying) {
            StopList();
            if (Sr_VisInterface->SrModeOn()) SR->ActivatePhrase(currentPhrase());
        }
        // Playback reads the same TempWaveFile that StartRecording records into, so a running take
        // has to end first.
        if (rec::micOn(RecStatus)) StopRecording();
        SR->PlayFile(modTermix().TempWaveFile);
    });
}

void frmTermix::Sr_VisInterface_SrModeSwitchedOn(bool bOn) {
    whileBusy(*this, [&] {
        form().setEnabled(false);
        // Read before StopList, so that the branch below still knows a list was running whatever
        // the call does to the flag.
        const bool listStopped = ListPlaying;
        if (ListPlaying) StopList();
        if (bOn) {
            SR->ActivatePhrase(currentPhrase());
        } else if (!listStopped) {
            // A running list had withdrawn the phrase already.
            SR->DeactivatePhrase(currentPhrase());
        }
        const bool micOn = Sr_VisInterface->MicSwitchOn();
        // StartRecording returns at once while the engine records, so without this stop the new
        // mode would never reach StartRecord.
        if (micOn) StopRecording();  // listening goes on in the other mode
        RecStatus = bOn ? rec::afterRecognitionOn(micOn) : rec::afterRecognitionOff(micOn);
        if (micOn) StartRecording(RecStatus);
        ui::DoEvents();
        form().setEnabled(true);
    });
}

void frmTermix::Sr_VisInterface_RecModeSwitchedOn(bool bOn) {
    whileBusy(*this, [&] {
        form().setEnabled(false);
        if (ListPlaying) StopList();
        const bool srOffered = modTermix().SrMode;
        if (bOn) {
            if (srOffered) {
                SR->ActivatePhrase(currentPhrase());
                RecStatus = rec::kRecognitionIdle;
            }
        } else {
            // Both tests read the old RecStatus, which is why it goes to kIdle only at the end of
            // this branch.
            if (rec::micOn(RecStatus)) StopRecording();
            if (rec::recognitionOn(RecStatus)) withdrawPhrase();
            // The switch goes back to on because the next switch-on activates the phrase without
            // asking it.
            if (srOffered) Sr_VisInterface->setSrModeOn(true);
            Sr_VisInterface->setMicSwitchOn(false);
            Sr_VisInterface->setPlayBackEnabled(false);
            RecStatus = rec::kIdle;
        }
        ui::DoEvents();
        form().setEnabled(true);
    });
}

}  // namespace termix
