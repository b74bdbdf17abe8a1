// The background panel's own buttons: play lists, stop, print and the translation panel.
#include "base/text.h"
#include "content/mod_termix.h"
#include "controls/kesto_recox.h"
#include "controls/services.h"
#include "window/busy_guard.h"
#include "window/frm_termix.h"
#include "window/rec_status.h"
#include "window/ui.h"

namespace termix {

void frmTermix::rosBackground_ButtonPress(const std::u16string& buttonName, const std::u16string&) {
    // Names are matched exactly, letter case included.
    if (buttonName == u"btnPlayList1") startPlayList(buttonName, 1);
    else if (buttonName == u"btnPlayList2") startPlayList(buttonName, 2);
    else if (buttonName == u"btnPlayList3") startPlayList(buttonName, 3);
    else if (buttonName == u"btnStopList") stopPlayListPressed();
    else if (buttonName == u"btnPrint") printItemList();
    else if (buttonName == u"btnTransOn") showTranslation(buttonName, true);
    else if (buttonName == u"btnTransOff") showTranslation(buttonName, false);
}

void frmTermix::startPlayList(const std::u16string& buttonName, int16_t plays) {
    whileBusy(*this, [&] {
        struct ClearOnExit {
            bool& flag;
            ~ClearOnExit() { flag = false; }
        } restarting{m_listRestarting};  // also when a step fails
        form().setEnabled(false);
        if (ListPlaying) {
            // The running list starts its cycle anew below, with the new count.
            m_listRestarting = true;
            SR->StopPlay();
            rosBackground->SetButtonState(ActiveListButton, ButtonState::Enabled, true);
            ui::DoEvents();
        } else {
            ListPlaying = true;
            rivetSent->ClearText();  // the sentence pane stays empty while the list runs
            ActiveListButton = buttonName;
            rosBackground->SetButtonState(ActiveListButton, ButtonState::Disabled, true);
            rosBackground->SetButtonState(u"btnStopList", ButtonState::Enabled, true);
            windDownPractice(true);
        }
        PlaysPerItem = plays;
        PlayCount = 0;
        PlayStart = CurrentItem;
        ui::DoEvents();
        form().setEnabled(true);
        m_listRestarting = false;
        PlayList();
    });
}

bool frmTermix::isCutShortPlayback() {
    // A later playback still running means this end belongs to one it interrupted.
    return m_listRestarting || (SR->EngineStatus() & kEnginePlaying) != 0;
}

void frmTermix::stopPlayListPressed() {
    whileBusy(*this, [&] {
        beginBusy();
        StopList();
        ResetRecStatus();
        endBusy();
    });
}

void frmTermix::printItemList() {
    whileBusy(*this, [&] {
        beginBusy();
        const bool listStopped = ListPlaying;
        if (ListPlaying) StopList();
        else if (rec::micOn(RecStatus)) StopRecording();
        const HWND window = hWnd();
        services().print->PrintDocString(window, toUtf8(RivetList->Text()));
        if (listStopped) ResetRecStatus();
        else if (rec::micOn(RecStatus)) StartRecording(RecStatus);  // resumes in the same mode
        endBusy();
    });
}

void frmTermix::showTranslation(const std::u16string& buttonName, bool on) {
    rosBackground->SetButtonState(buttonName, ButtonState::Disabled, true);
    rosBackground->SetButtonState(on ? u"btnTransOff" : u"btnTransOn", ButtonState::Enabled, true);
    if (on) {
        picTrans->setVisible(true);
        lblTransHeading->setVisible(true);
        lblTrans->setVisible(true);
    } else {
        lblTrans->setVisible(false);
        lblTransHeading->setVisible(false);
        picTrans->setVisible(false);
    }
}

}  // namespace termix
