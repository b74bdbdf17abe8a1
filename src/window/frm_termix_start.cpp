// Starting the window: the speech recogniser and panel, the cursors, and the first item shown and heard.
#include "content/mod_termix.h"
#include "window/frm_termix.h"
#include "window/rec_status.h"
#include "window/ui.h"

namespace termix {

namespace {
// The folder as the speech panel wants it: without its trailing separator.
std::u16string withoutLastCharacter(const std::u16string& folder) {
    return folder.empty() ? folder : folder.substr(0, folder.size() - 1);
}
}  // namespace

void frmTermix::Start() {
    const modTermixState& mod = modTermix();
    RecStatus = rec::kIdle;
    RestartPending = false;
    ListPlaying = false;
    SrConnected = SR->ConnectEngine(mod.SrLanguage, 1);
    if (SrConnected) {
        Sr_VisInterface->InitInterface(withoutLastCharacter(mod.InterfaceFolder), form().picture(), mod.SrMode);
        Sr_VisInterface->setSrAvailable(mod.SrMode);
        Sr_VisInterface->setSrModeOn(mod.SrMode);
        Sr_VisInterface->setSrFeedbackShown(true);
        Sr_VisInterface->setSrFeedbackText(u"");
        Sr_VisInterface->setPlayBackEnabled(false);
        if (!mod.PhraseListFile.empty() && !SR->LoadPhraseList(mod.SpeechFolder + mod.PhraseListFile)) {
            raiseNotifyError(5, mod.PhraseListFile);
            Sr_VisInterface->setSrAvailable(false);
            Sr_VisInterface->setSrModeOn(false);
        }
    } else {
        raiseNotifyError(12, u"Could not connect to SR engine");
        Sr_VisInterface->setVisible(false);
    }
    NormalCursor = ui::LoadCursorA(0, IDC_ARROW);
    BusyCursor = ui::LoadCursorA(0, IDC_WAIT);
    form().setVisible(true);
    ui::DoEvents();
    CurrentItem = 0;
    const StudyItem& item = itemAt(CurrentItem);
    lblTrans->setCaption(item.Translation);
    RivetList->HighlightRange(item.TextStart, item.TextEnd);
    rivetSent->ClearText();
    rivetSent->setRichText(item.ExampleRtf);
    PlayAudio(item.AudioFile, true);  // the first item is heard before the window takes input
    form().setEnabled(true);
    ui::SetCursor(NormalCursor);
}

}  // namespace termix
