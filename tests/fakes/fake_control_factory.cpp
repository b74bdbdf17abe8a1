// Test double of the control factory.
#include "fakes/fake_control_factory.h"

#include <stdexcept>

#include "base/text.h"
#include "fakes/fake_window_system.h"

namespace termix::fakes {

// Creates the doubles and passes them through adopt(), which gives out handles, records the
// control and runs its set-ups before the caller owns it. Ownership goes to the caller; m_live
// keeps plain pointers, which find() hands to tests and which each control's onDestroyed removes.
// The factory therefore has to outlive its controls, because that callback uses it.
template <typename T>
T& FakeControlFactory::find(const std::string& name) {
    auto it = m_live.find(name);
    if (it == m_live.end()) throw std::logic_error("FakeControlFactory: no live control named " + name);
    // any_cast matches the stored pointer type exactly, with no conversion to a base, and gives
    // null on a mismatch. That separates a wrong kind from an unknown name.
    T** control = std::any_cast<T*>(&it->second);
    if (!control) throw std::logic_error("FakeControlFactory: control " + name + " is of another kind");
    return **control;
}

FakeRivetText& FakeControlFactory::rivet(const std::string& name) { return find<FakeRivetText>(name); }
FakeRose& FakeControlFactory::rose(const std::string& name) { return find<FakeRose>(name); }
FakeKestoRecoX& FakeControlFactory::sr(const std::string& name) { return find<FakeKestoRecoX>(name); }
FakeSrVisInterface& FakeControlFactory::panel(const std::string& name) { return find<FakeSrVisInterface>(name); }
FakeLabel& FakeControlFactory::label(const std::string& name) { return find<FakeLabel>(name); }
FakePictureBox& FakeControlFactory::pictureBox(const std::string& name) { return find<FakePictureBox>(name); }
FakeMMControl& FakeControlFactory::player(const std::string& name) { return find<FakeMMControl>(name); }
FakeForm& FakeControlFactory::form(const std::string& name) { return find<FakeForm>(name); }

// Without a window system the handles come from the counter createForm also uses: if the form is
// created first it takes 0x5000 and the next windowed control 0x5001.
HWND FakeControlFactory::handleFor(HWND parent) {
    if (m_windows) return m_windows->addWindow(parent, u"TermixControl", u"", WS_CHILD);
    return m_nextHandle++;
}

template <typename T>
std::unique_ptr<T> FakeControlFactory::adopt(std::unique_ptr<T> control, const std::u16string& name,
                                             const Place& place, HWND parent) {
    const std::string key = toUtf8(name);
    // Decided at compile time, so a double without a handle member still compiles. A parent of 0
    // leaves an existing handle alone.
    if constexpr (requires { control->handle; }) {
        if (parent) control->handle = handleFor(parent);
    }
    // The handle is copied now because onDestroyed runs in the FakeBase destructor, when the
    // derived part holding the handle is already gone.
    const HWND own = [&] {
        if constexpr (requires { control->handle; }) return control->handle;
        return HWND{0};
    }();
    control->onDestroyed = [this, key, own] {
        m_live.erase(key);
        if (m_windows && own) m_windows->removeWindow(own);
    };
    created.push_back(key);
    places[key] = place;
    // The pointer is stored as the concrete T*, the type find() must ask for.
    m_live[key] = control.get();
    // Set-ups run after registration, so they can already look the control up by name. They stay
    // in m_setUps and run again if a control of that name is created later.
    if (auto it = m_setUps.find(key); it != m_setUps.end()) {
        // A set-up configured for another type than T makes its any_cast throw std::bad_any_cast.
        std::any pointer = control.get();
        for (auto& setUp : it->second) setUp(pointer);
    }
    return control;
}

std::unique_ptr<IForm> FakeControlFactory::createForm(const std::u16string& name, int32_t clientWidth,
                                                      int32_t clientHeight) {
    hit("createForm");
    const HWND h = m_windows ? m_windows->addWindow(0, u"TermixForm", name, 0, WS_EX_APPWINDOW) : m_nextHandle++;
    // The form's size is kept in twips at 15 per unit, so a clientWidth of 640 becomes 9600, while
    // the recorded Place keeps 640.
    auto form = std::make_unique<FakeForm>(h, clientWidth * 15.0f, clientHeight * 15.0f);
    // The window's handle stays with the form object; adopt() must not give it another.
    form->onUnload = [this, h] {
        if (m_windows) m_windows->removeWindow(h);
    };
    return adopt(std::move(form), name, Place{0, 0, clientWidth, clientHeight, -1}, 0);
}

// Parent 0 means the recogniser gets no window from adopt().
std::unique_ptr<IKestoRecoX> FakeControlFactory::createKestoRecoX(IForm&, const std::u16string& name) {
    hit("createKestoRecoX");
    return adopt(std::make_unique<FakeKestoRecoX>(m_toolkit), name, Place{}, 0);
}

std::unique_ptr<ISrVisInterface> FakeControlFactory::createSrVisInterface(IForm& form, const std::u16string& name,
                                                                          const Place& place) {
    hit("createSrVisInterface");
    // form.hWnd() passes through the form's own hit("hWnd"), so a failure planned there makes
    // creating this control throw too.
    return adopt(std::make_unique<FakeSrVisInterface>(place), name, place, form.hWnd());
}

std::unique_ptr<IPictureBox> FakeControlFactory::createPictureBox(IForm& form, const std::u16string& name,
                                                                  const Place& place) {
    hit("createPictureBox");
    return adopt(std::make_unique<FakePictureBox>(place), name, place, form.hWnd());
}

// The dynamic_cast yields null if the container is not a FakePictureBox.
std::unique_ptr<ILabel> FakeControlFactory::createLabel(IPictureBox& container, const std::u16string& name,
                                                        const Place& place) {
    hit("createLabel");
    // Labels are windowless.
    return adopt(std::make_unique<FakeLabel>(place, dynamic_cast<FakePictureBox*>(&container)), name, place, 0);
}

std::unique_ptr<IMMControl> FakeControlFactory::createMMControl(IForm& form, const std::u16string& name,
                                                                const Place& place) {
    hit("createMMControl");
    auto player = std::make_unique<FakeMMControl>(place, m_toolkit);
    // Hidden before adopt(), so a configured set-up can still make it visible.
    player->visible = false;
    return adopt(std::move(player), name, place, form.hWnd());
}

std::unique_ptr<IRose> FakeControlFactory::createRose(IForm& form, const std::u16string& name, const Place& place) {
    hit("createRose");
    return adopt(std::make_unique<FakeRose>(place, m_toolkit), name, place, form.hWnd());
}

std::unique_ptr<IRivetText> FakeControlFactory::createRivetText(IForm& form, const std::u16string& name,
                                                                const Place& place) {
    hit("createRivetText");
    return adopt(std::make_unique<FakeRivetText>(place), name, place, form.hWnd());
}

}  // namespace termix::fakes
