// Audio: one item heard through the wave player, and play lists driven by the recogniser's playback.
#include "base/narrow.h"
#include "content/mod_termix.h"
#include "controls/kesto_recox.h"
#include "window/frm_termix.h"

namespace termix {

void frmTermix::PlayAudio(const std::u16string& fileName, bool wait) {
    mmAudio->setDeviceType(u"waveaudio");
    mmAudio->setFileName(modTermix().AudioFolder + fileName);
    mmAudio->setCommand(u"Close");
    mmAudio->setCommand(u"Open");
    mmAudio->setWait(wait);
    mmAudio->setCommand(u"Play");  // with wait set, returns when the sound has ended
    mmAudio->setCommand(u"Close");
}

// Plays the current entry, or moves on once it was heard PlaysPerItem times. The next call comes
// from SR_PlaybackFinished; nothing here waits.
void frmTermix::PlayList() {
    if (PlayCount == PlaysPerItem) {
        const auto lastIndex = toInt16(static_cast<int64_t>(modTermix().ItemList.size()) - 1);
        if (CurrentItem == lastIndex) {
            CurrentItem = 0;
            resetListView();
        } else {
            CurrentItem = toInt16(CurrentItem + 1);
            const int32_t lastLine = itemAt(CurrentItem).LastLine;
            const int32_t topLine = RivetList->TopLine();
            if (lastLine > topLine) RivetList->ScrollLines(toInt16(static_cast<int64_t>(lastLine) - topLine));
        }
        highlightItem(CurrentItem);
        lblTrans->setCaption(itemAt(CurrentItem).Translation);
        PlayCount = 0;
        if (CurrentItem == PlayStart) {
            StopList();
            ResetRecStatus();
            return;
        }
    }
    SR->PlayFile(modTermix().AudioFolder + itemAt(CurrentItem).AudioFile);
}

void frmTermix::StopList() {
    if (SR->EngineStatus() & kEnginePlaying) SR->StopPlay();
    ListPlaying = false;
    rivetSent->setRichText(itemAt(CurrentItem).ExampleRtf);
    rosBackground->SetButtonState(ActiveListButton, ButtonState::Enabled, true);
    rosBackground->SetButtonState(u"btnStopList", ButtonState::Disabled, true);
}

}  // namespace termix
