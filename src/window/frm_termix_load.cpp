// Loading and unloading the window: the control set in creation order, events bound to handlers.
#include "base/failure.h"
#include "controls/services.h"
#include "window/frm_termix.h"

namespace termix {

frmTermix::~frmTermix() = default;

// Asking for the window is enough to create it, also after Unload, which leaves m_form null. Code
// that must not bring the window into being asks IsLoaded instead.
IForm& frmTermix::form() {
    Load();
    return *m_form;
}

void frmTermix::Load() {
    if (m_form) return;
    IControlFactory* factory = services().controls;
    // The factory has to be installed in the services before the window is first asked for;
    // otherwise loading fails here, before a control is made.
    if (!factory) throw Failure(err::kObjectNotSet);
    // The new window stays in a local until the last control exists. IsLoaded is false during
    // creation, and the controls get their parent through f, since a call to form() here would
    // start Load again.
    auto form = factory->createForm(u"frmTermix", kDesignWidth, kDesignHeight);
    IForm& f = *form;
    SR = factory->createKestoRecoX(f, u"SR");
    Sr_VisInterface = factory->createSrVisInterface(f, u"Sr_VisInterface", {283, 202, 72, 20, 9});
    picTrans = factory->createPictureBox(f, u"picTrans", {67, 101, 181, 83, 7});
    // Both labels are made inside picTrans and not directly on the window, so the picture box has
    // to exist first.
    lblTrans = factory->createLabel(*picTrans, u"lblTrans", {7, 41, 152, 33, 3});
    lblTransHeading = factory->createLabel(*picTrans, u"lblTransHeading", {6, 6, 80, 18, 8});
    mmAudio = factory->createMMControl(f, u"mmAudio", {23, 199, 236, 22, 5});
    rosNav = factory->createRose(f, u"rosNav", {7, 46, 40, 30, 0});
    rosToolbar = factory->createRose(f, u"rosToolbar", {7, 86, 40, 30, 1});
    rivetSent = factory->createRivetText(f, u"rivetSent", {70, 48, 96, 27, 2});
    rosBackground = factory->createRose(f, u"rosBackground", {8, 7, 40, 30, 4});
    RivetList = factory->createRivetText(f, u"RivetList", {70, 9, 96, 27, 6});
    // The move comes before the binding so that a handler calling form() finds the window loaded.
    // The reference f stays valid, as only the ownership changes hands.
    m_form = std::move(form);
    // Binding waits for the whole set because handlers reach across controls: the recogniser's
    // word marks, for example, go to Sr_VisInterface.
    bindControlEvents();
    Form_Load();
}

void frmTermix::Unload() {
    if (!m_form) return;
    // Controls go before the window that holds them, in reverse creation order.
    RivetList.reset();
    rosBackground.reset();
    rivetSent.reset();
    rosToolbar.reset();
    rosNav.reset();
    mmAudio.reset();
    // The two labels go before picTrans, which is their parent.
    lblTransHeading.reset();
    lblTrans.reset();
    picTrans.reset();
    Sr_VisInterface.reset();
    SR.reset();
    // The window is unloaded while its object still exists, and only then released. Fields such as
    // CurrentItem and RecStatus keep their values, as no step here resets them; Start sets several
    // of them anew.
    m_form->Unload();
    m_form.reset();
}

// The member pointers are captured by value and called on this window, so one function serves the
// three panels. The callbacks hold a plain this pointer, which is why the window must outlive
// their use.
void frmTermix::bindRose(IRose& panel, RoseHandler press, RoseHandler gotFocus, RoseHandler lostFocus) {
    using Name = const std::u16string&;
    panel.bindEvents({
        [this, press](Name n, Name i) { (this->*press)(n, i); },
        [this, gotFocus](Name n, Name i) { (this->*gotFocus)(n, i); },
        [this, lostFocus](Name n, Name i) { (this->*lostFocus)(n, i); },
    });
}

void frmTermix::bindControlEvents() {
    // The callbacks are matched by position: enter, leave, click. Enter and leave have the same
    // signature, so swapping them would still compile.
    RivetList->bindEvents({
        [this](int32_t id, int32_t v, int32_t s, int32_t e) { rivetList_LinkEnter(id, v, s, e); },
        [this](int32_t id, int32_t v, int32_t s, int32_t e) { rivetList_LinkLeave(id, v, s, e); },
        [this](int32_t id, int32_t v, int32_t s, int32_t e, int16_t b) { rivetList_LinkClick(id, v, s, e, b); },
    });
    bindRose(*rosBackground, &frmTermix::rosBackground_ButtonPress, &frmTermix::rosBackground_ButtonGotFocus,
             &frmTermix::rosBackground_ButtonLostFocus);
    bindRose(*rosNav, &frmTermix::rosNav_ButtonPress, &frmTermix::rosNav_ButtonGotFocus, &frmTermix::rosNav_ButtonLostFocus);
    bindRose(*rosToolbar, &frmTermix::rosToolbar_ButtonPress, &frmTermix::RosToolbar_ButtonGotFocus,
             &frmTermix::RosToolbar_ButtonLostFocus);
    SR->bindEvents({
        [this](int32_t s, int32_t v) { SR_AudioLevel(s, v); },
        [this](int32_t s) { SR_SpeechStarted(s); },
        [this](int32_t s, int32_t r) { SR_RecordingFinished(s, r); },
        [this](int32_t s, const std::u16string& p) { SR_RecognitionResult(s, p); },
        [this](int32_t s, int32_t r) { SR_PlaybackFinished(s, r); },
        // The panel marks the words not heard right; the window's own feedback is unchanged.
        [this](const std::u16string& p, const std::u16string& w) { Sr_VisInterface->setWordMarks(p, w); },
    });
    Sr_VisInterface->bindEvents({
        [this](bool on) { Sr_VisInterface_MicSwitchChanged(on); },
        [this] { Sr_VisInterface_PlayBackClicked(); },
        [this](bool on) { Sr_VisInterface_RecModeSwitchedOn(on); },
        [this](bool on) { Sr_VisInterface_SrModeSwitchedOn(on); },
    });
}

}  // namespace termix
