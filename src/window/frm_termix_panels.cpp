// The navigation and toolbar panels at run time, and the hot pointer over usable panel buttons.
#include "base/failure.h"
#include "content/mod_termix.h"
#include "controls/kesto_recox.h"
#include "controls/services.h"
#include "window/frm_termix.h"

namespace termix {

namespace {
}  // namespace

// Leaving the tool: the window stays disabled under the busy cursor until it is started again.
void frmTermix::rosNav_ButtonPress(const std::u16string& buttonName, const std::u16string&) {
    beginBusy();
    // The list is stopped while the engine is still connected, because StopList asks SR for its
    // status and may stop a playback; the next step disconnects it.
    if (ListPlaying) StopList();
    if (SrConnected) windDownSpeechForNavigation();
    // A failed deletion ends the press here, before the list view is reset and before
    // NavigationClicked is raised.
    if (!deleteTempWaveFile()) return;
    RivetList->ClearHighlight();
    resetListView();
    // The event comes last, so its receiver finds the list stopped, the recogniser disconnected
    // and the view at the start of the text.
    if (m_events.NavigationClicked) m_events.NavigationClicked(buttonName);
}

void frmTermix::windDownSpeechForNavigation() {
    if (Sr_VisInterface->RecModeOn()) {
        // The status is a set of bits, so recording is tested by its own bit whatever else the
        // engine reports.
        if (SR->EngineStatus() & kEngineRecording) {
            int32_t ignored = 0;
            SR->StopRecord(ignored);
        }
        // The phrase is looked up only with speech recognition on, and deactivated only when the
        // recogniser has it active. It belongs to CurrentItem, which must still be the practised
        // item.
        if (Sr_VisInterface->SrModeOn() && SR->IsPhraseActive(currentPhrase())) SR->DeactivatePhrase(currentPhrase());
        Sr_VisInterface->setRecModeOn(false);
        Sr_VisInterface->setMicSwitchOn(false);
        Sr_VisInterface->setSrFeedbackText(u"");
        Sr_VisInterface->setRecordState(RecordState::Stopped);
        Sr_VisInterface->setPlayBackEnabled(false);
    }
    // Start turns SrAvailable off when the phrase list failed to load, and then there is no list
    // to unload. Unloading goes before the disconnection, while the engine can still be reached.
    if (Sr_VisInterface->SrAvailable()) SR->UnloadPhraseList();
    SR->DisconnectEngine();
}

bool frmTermix::deleteTempWaveFile() {
    const std::u16string& file = modTermix().TempWaveFile;
    // Without a file name there is nothing to delete, which counts as success and lets the
    // navigation go on.
    if (file.empty()) return true;
    try {
        services().toolkit->Kill(file);
    } catch (const Failure& failure) {
        // Nothing recorded yet is no error; any other failure ends the press quietly.
        return failure.number() == err::kFileNotFound;
    }
    return true;
}

void frmTermix::rosToolbar_ButtonPress(const std::u16string& buttonName, const std::u16string&) {
    // The list ends before the event is raised, so the receiver does not run with a list still
    // playing.
    if (ListPlaying) StopList();
    if (m_events.ToolbarClicked) m_events.ToolbarClicked(buttonName);
    ShowHotCursor(false);
}

void frmTermix::showHotCursorFor(IRose& panel, const std::u16string& buttonName) {
    // The state is read when the button gains focus. A disabled button leaves the pointer as it
    // is.
    if (panel.GetButtonState(buttonName) != ButtonState::Disabled) ShowHotCursor(true);
}

void frmTermix::rosNav_ButtonGotFocus(const std::u16string& buttonName, const std::u16string&) {
    showHotCursorFor(*rosNav, buttonName);
}
void frmTermix::RosToolbar_ButtonGotFocus(const std::u16string& buttonName, const std::u16string&) {
    showHotCursorFor(*rosToolbar, buttonName);
}
void frmTermix::rosBackground_ButtonGotFocus(const std::u16string& buttonName, const std::u16string&) {
    showHotCursorFor(*rosBackground, buttonName);
}
void frmTermix::rosNav_ButtonLostFocus(const std::u16string&, const std::u16string&) { ShowHotCursor(false); }
void frmTermix::RosToolbar_ButtonLostFocus(const std::u16string&, const std::u16string&) { ShowHotCursor(false); }
// Losing focus resets the pointer without asking for the button's state, as that may have changed
// meanwhile: pressing btnTransOn disables that very button while the hot pointer is shown.
void frmTermix::rosBackground_ButtonLostFocus(const std::u16string&, const std::u16string&) { ShowHotCursor(false); }

// This sets the screen's pointer and goes back to the default one, unlike ShowLinkCursor, which
// restores the cursor it saved.
void frmTermix::ShowHotCursor(bool on) {
    if (on) services().toolkit->setScreenMousePointer(vbCustom, form().MouseIcon());
    else services().toolkit->setScreenMousePointer(vbDefault, nullptr);
}

}  // namespace termix
