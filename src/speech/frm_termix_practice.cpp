// The speech practice's procedures: listening into the recording file, stopping, re-arming for an item.
#include "content/mod_termix.h"
#include "controls/kesto_recox.h"
#include "window/frm_termix.h"
#include "window/rec_status.h"
#include "window/ui.h"

namespace termix {

// Starts and stops the engine's take and, through ResetRecStatus, rebuilds phrase, RecStatus and
// recording from the panel's switches. Starting and stopping first ask the engine whether it is
// recording, so a repeated call does nothing.
void frmTermix::StartRecording(int32_t mode) {
    if (SR->EngineStatus() & kEngineRecording) return;
    // The panel shows Listening only if the engine accepted the start; otherwise its display stays
    // as it was.
    if (SR->StartRecord(modTermix().TempWaveFile, mode)) Sr_VisInterface->setRecordState(RecordState::Listening);
}

void frmTermix::StopRecording() {
    if (!(SR->EngineStatus() & kEngineRecording)) return;
    int32_t ignored = 0;
    SR->StopRecord(ignored);
    Sr_VisInterface->setRecordState(RecordState::Stopped);
    ui::DoEvents();
}

// With practice off, or with both switches off, RecStatus and the phrase are left untouched.
void frmTermix::ResetRecStatus() {
    if (!Sr_VisInterface->RecModeOn()) return;
    const bool micOn = Sr_VisInterface->MicSwitchOn();
    const bool srOn = Sr_VisInterface->SrModeOn();
    if (micOn && srOn) {
        SR->ActivatePhrase(currentPhrase());
        RecStatus = rec::kRecognising;
        StartRecording(rec::kRecognising);
    } else if (micOn) {
        RecStatus = rec::kRecording;
        StartRecording(rec::kRecording);
    } else if (srOn) {
        SR->ActivatePhrase(currentPhrase());
        RecStatus = rec::kRecognitionIdle;
    }
}

// An inactive phrase ends the call early, so the feedback text then stays on show.
void frmTermix::withdrawPhrase() {
    if (!SR->IsPhraseActive(currentPhrase())) return;
    SR->DeactivatePhrase(currentPhrase());
    Sr_VisInterface->setSrFeedbackText(u"");
}

}  // namespace termix
