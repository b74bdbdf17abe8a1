// The item list's links: pointing highlights a link, a click selects its item or looks its word up.
#include "content/mod_termix.h"
#include "window/busy_guard.h"
#include "window/frm_termix.h"
#include "window/ui.h"

namespace termix {

namespace {
constexpr int16_t kSelectButton = 1;
constexpr int16_t kDictionaryButton = 4;
constexpr int32_t kNoLink = -1;
}  // namespace

// The identifier is kept because rivetList_LinkLeave lays the link again with EnteredLink once the
// pointer has gone.
void frmTermix::rivetList_LinkEnter(int32_t identifier, int32_t, int32_t start, int32_t end) {
    RivetList->HighlightRange(start, end);
    ShowLinkCursor(true);
    EnteredLink = identifier;
}

void frmTermix::rivetList_LinkLeave(int32_t identifier, int32_t, int32_t start, int32_t end) {
    // The link clicked last keeps its highlight when the pointer leaves. Another link's range is
    // reset, and the link is then added over the same range again.
    if (identifier != LastClickedLink && identifier != kNoLink) {
        RivetList->ResetRange(start, end);
        RivetList->AddLink(start, end, 1, EnteredLink);
    }
    ShowLinkCursor(false);
}

void frmTermix::rivetList_LinkClick(int32_t identifier, int32_t, int32_t start, int32_t end, int16_t button) {
    whileBusy(*this, [&] {
        beginBusy();
        const bool listStopped = ListPlaying;
        // StopList puts back the sentence of CurrentItem, which startPlayList had cleared. A click
        // on the item already current can therefore skip the display step below and still show its
        // sentence.
        if (ListPlaying) StopList();
        const LinkTable& links = modTermix().LinkList;
        // A link the table does not know (the control's -1 among them) selects nothing.
        const bool known = identifier >= 1 && identifier <= links.count();
        if (known && button == kSelectButton) {
            // Link identifiers count from 1 and are separate from item indexes: the table turns
            // the one into the other, and only the item index may reach itemAt.
            const int16_t item = links(identifier).ItemIndex;
            LastClickedLink = identifier;
            if (item != CurrentItem) {
                highlightItem(item);
                rivetSent->setRichText(itemAt(item).ExampleRtf);
                lblTrans->setCaption(itemAt(item).Translation);
            }
            // A running list had wound the practice down already.
            if (!listStopped) windDownPractice(false);
            // With wait set, this returns when the sound has ended, so the window stays disabled
            // while the item is heard.
            PlayAudio(itemAt(item).AudioFile, true);
            // CurrentItem moves only now because windDownPractice withdraws the phrase of the item
            // it points to. Set earlier, the new item's phrase would be deactivated and the old
            // one left active.
            CurrentItem = item;
            ResetRecStatus();
        } else if (known && button == kDictionaryButton) {
            beginBusy();
            if (links(identifier).IsWord && m_events.DictionaryClicked)
                m_events.DictionaryClicked(RivetList->RangeText(start, end));
        }
        endBusy();
    });
}

void frmTermix::ShowLinkCursor(bool on) {
    const HCURSOR hot = modTermix().HotCursor;
    // Without a hot cursor neither direction does anything, so SavedCursor is not put back when it
    // was never saved.
    if (hot == 0) return;
    if (on) {
        SavedCursor = ui::GetCursor();
        ui::SetCursor(hot);
    } else {
        ui::SetCursor(SavedCursor);
    }
}

}  // namespace termix
