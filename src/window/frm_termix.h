// frmTermix: the tool's window, its control set, its state and its event handlers.
// The window comes into being (Load) when its handle or a control is first asked for.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "controls/control_factory.h"
#include "platform/handles.h"

namespace termix {

struct StudyItem;

// The window's own events, raised to the tool object.
struct frmTermixEvents {
    std::function<void(const std::u16string& strName)> NavigationClicked;
    std::function<void(const std::u16string& strName)> ToolbarClicked;
    std::function<void(const std::u16string& strName)> DictionaryClicked;
    std::function<void(int32_t ErrorCode, const std::u16string& Message)> NotifyError;
};

class frmTermix {
public:
    // Designed client area, pixels.
    static constexpr int32_t kDesignWidth = 366;
    static constexpr int32_t kDesignHeight = 247;

    frmTermix() = default;  // no real work: nothing is created before Load
    ~frmTermix();
    frmTermix(const frmTermix&) = delete;
    frmTermix& operator=(const frmTermix&) = delete;

    void bindEvents(frmTermixEvents events) { m_events = std::move(events); }

    // Creates the window and its controls through the installed factory, in creation order,
    // and binds the controls' events to the handlers. Nothing when already loaded.
    void Load();
    // Destroys the window and its controls. The object stays.
    void Unload();
    bool IsLoaded() const { return m_form != nullptr; }

    // The window (loads it first).
    IForm& form();
    HWND hWnd() { return form().hWnd(); }

    // Shows the window and presents the first item.
    void Start();

    // ---- Controls, in creation order (valid while loaded) ----
    std::unique_ptr<IKestoRecoX> SR;
    std::unique_ptr<ISrVisInterface> Sr_VisInterface;
    std::unique_ptr<IPictureBox> picTrans;
    std::unique_ptr<ILabel> lblTrans;
    std::unique_ptr<ILabel> lblTransHeading;
    std::unique_ptr<IMMControl> mmAudio;
    std::unique_ptr<IRose> rosNav;
    std::unique_ptr<IRose> rosToolbar;
    std::unique_ptr<IRivetText> rivetSent;
    std::unique_ptr<IRose> rosBackground;
    std::unique_ptr<IRivetText> RivetList;

    // ---- Item display ----
    int16_t CurrentItem = 0;
    int32_t LastClickedLink = 0;
    int32_t EnteredLink = 0;
    HCURSOR SavedCursor = 0;
    HCURSOR NormalCursor = 0;
    HCURSOR BusyCursor = 0;

    // ---- Play lists ----
    bool ListPlaying = false;
    int16_t PlaysPerItem = 0;
    int16_t PlayCount = 0;
    int16_t PlayStart = 0;
    std::u16string ActiveListButton;

    // ---- Speech practice ----
    int32_t RecStatus = 3;
    bool RestartPending = false;
    bool SrConnected = false;

    // ---- Procedures called across the window ----
    void PlayAudio(const std::u16string& fileName, bool wait);
    void PlayList();
    void StopList();
    void StartRecording(int32_t mode);
    void StopRecording();
    void ResetRecStatus();
    void ShowHotCursor(bool on);
    void ShowLinkCursor(bool on);

    // ---- Event handlers ----
    void Form_Load() {}
    void rivetList_LinkEnter(int32_t identifier, int32_t second, int32_t start, int32_t end);
    void rivetList_LinkLeave(int32_t identifier, int32_t second, int32_t start, int32_t end);
    void rivetList_LinkClick(int32_t identifier, int32_t second, int32_t start, int32_t end, int16_t button);
    void rosBackground_ButtonPress(const std::u16string& buttonName, const std::u16string& ButtonIndex);
    void rosNav_ButtonPress(const std::u16string& buttonName, const std::u16string& ButtonIndex);
    void rosToolbar_ButtonPress(const std::u16string& buttonName, const std::u16string& ButtonIndex);
    void rosNav_ButtonGotFocus(const std::u16string& buttonName, const std::u16string& ButtonIndex);
    void RosToolbar_ButtonGotFocus(const std::u16string& buttonName, const std::u16string& ButtonIndex);
    void rosBackground_ButtonGotFocus(const std::u16string& buttonName, const std::u16string& ButtonIndex);
    void rosNav_ButtonLostFocus(const std::u16string& buttonName, const std::u16string& ButtonIndex);
    void RosToolbar_ButtonLostFocus(const std::u16string& buttonName, const std::u16string& ButtonIndex);
    void rosBackground_ButtonLostFocus(const std::u16string& buttonName, const std::u16string& ButtonIndex);
    void SR_AudioLevel(int32_t nStatus, int32_t nVolume);
    void SR_SpeechStarted(int32_t nStatus);
    void SR_RecordingFinished(int32_t nStatus, int32_t nReason);
    void SR_RecognitionResult(int32_t nStatus, const std::u16string& lpszPhrase);
    void SR_PlaybackFinished(int32_t nStatus, int32_t nReason);
    void Sr_VisInterface_MicSwitchChanged(bool bOn);
    void Sr_VisInterface_PlayBackClicked();
    void Sr_VisInterface_RecModeSwitchedOn(bool bOn);
    void Sr_VisInterface_SrModeSwitchedOn(bool bOn);

private:
    void bindControlEvents();
    // A button panel's three events to three handlers of this window.
    using RoseHandler = void (frmTermix::*)(const std::u16string&, const std::u16string&);
    void bindRose(IRose& panel, RoseHandler press, RoseHandler gotFocus, RoseHandler lostFocus);

    // ---- Steps shared by several handlers ----
    // The current item's phrase; Failure(9) outside the item list.
    const std::u16string& currentPhrase() const;
    // Stops the recording and withdraws the current item's phrase, as RecStatus says they run;
    // clearFeedback also empties the feedback line when both ran.
    void windDownPractice(bool clearFeedback);
    // The highlight moves to the item's text.
    void highlightItem(int16_t index);
    // The item list's view back at the start of the text.
    void resetListView();
    // Disables the window under the busy cursor, and the reverse after pending messages ran.
    void beginBusy();
    void endBusy();
    void raiseNotifyError(int32_t code, const std::u16string& message);
    // Speech was heard and the window disabled for it; cleared when the window is given back.
    bool m_busyForSpeech = false;

    // ---- Background buttons ----
    void startPlayList(const std::u16string& buttonName, int16_t plays);
    // The end of a playback that a restart of the list cut short, or that the playback after it
    // replaced, is not an item heard: it must not move the list on.
    bool isCutShortPlayback();
    // A running list is being started anew: the playback it stopped may end meanwhile.
    bool m_listRestarting = false;
    void stopPlayListPressed();
    void printItemList();
    void showTranslation(const std::u16string& buttonName, bool on);

    // ---- Panels ----
    void windDownSpeechForNavigation();
    // False when the deletion failed for another reason than a missing file.
    bool deleteTempWaveFile();
    void showHotCursorFor(IRose& panel, const std::u16string& buttonName);

    // ---- Speech ----
    // Deactivates the current phrase when it is active and empties the feedback line.
    void withdrawPhrase();

    frmTermixEvents m_events;
    std::unique_ptr<IForm> m_form;
};

}  // namespace termix
