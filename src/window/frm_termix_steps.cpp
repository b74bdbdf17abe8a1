// Steps the window's handlers share: item access, winding down the practice, the list view, busy state.
#include "base/failure.h"
#include "base/narrow.h"
#include "content/mod_termix.h"
#include "window/frm_termix.h"
#include "window/rec_status.h"
#include "window/ui.h"

namespace termix {

const std::u16string& frmTermix::currentPhrase() const { return itemAt(CurrentItem).Phrase; }

// Call this before CurrentItem changes, since the phrase withdrawn is the current item's.
// RecStatus is read anew at each step.
void frmTermix::windDownPractice(bool clearFeedback) {
    if (rec::micOn(RecStatus)) StopRecording();
    if (rec::recognitionOn(RecStatus)) SR->DeactivatePhrase(currentPhrase());
    if (clearFeedback && RecStatus == rec::kRecognising) Sr_VisInterface->setSrFeedbackText(u"");
}

void frmTermix::highlightItem(int16_t index) {
    const StudyItem& item = itemAt(index);
    // The old highlight is cleared first, so the new range does not join the previous one.
    RivetList->ClearHighlight();
    RivetList->HighlightRange(item.TextStart, item.TextEnd);
}

void frmTermix::resetListView() {
    RivetList->setViewPosition(0);
    RivetList->ScrollLines(toInt16(-static_cast<int64_t>(RivetList->TopLine())));
}

void frmTermix::beginBusy() {
    ui::SetCursor(BusyCursor);
    form().setEnabled(false);
}

void frmTermix::endBusy() {
    // The flag falls before pending messages run, so handlers called from DoEvents already see it
    // cleared.
    m_busyForSpeech = false;
    // Waiting messages are handled while the window is still disabled; it is enabled only
    // afterwards.
    ui::DoEvents();
    form().setEnabled(true);
    ui::SetCursor(NormalCursor);
}

void frmTermix::raiseNotifyError(int32_t code, const std::u16string& message) {
    // Without a bound receiver the error is dropped and the caller carries on.
    if (m_events.NotifyError) m_events.NotifyError(code, message);
}

}  // namespace termix
