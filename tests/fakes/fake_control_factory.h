// Test double of the control factory: creates the fake controls and keeps them by name while they
// live, so that a test can reach the control the window holds ("RivetList", "rosNav", ...).
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "controls/control_factory.h"
#include "fakes/fake_form.h"
#include "fakes/fake_kesto_recox.h"
#include "fakes/fake_label.h"
#include "fakes/fake_mm_control.h"
#include "fakes/fake_rivet_text.h"
#include "fakes/fake_rose.h"
#include "fakes/fake_sr_vis_interface.h"

namespace termix::fakes {

class FakeToolkit;
class FakeWindowSystem;

class FakeControlFactory final : public IControlFactory, public FakeBase {
public:
    // With a toolkit, scripts, phrase lists and sounds are its files; with a window system the
    // window and its controls get real handles there (the window top level, with WS_EX_APPWINDOW).
    explicit FakeControlFactory(FakeToolkit* toolkit = nullptr, FakeWindowSystem* windows = nullptr)
        : m_toolkit(toolkit), m_windows(windows) {}

    // ---- The live controls, by name; each throws std::logic_error when no such control lives ----
    FakeRivetText& rivet(const std::string& name);
    FakeRose& rose(const std::string& name);
    FakeKestoRecoX& sr(const std::string& name = "SR");
    FakeSrVisInterface& panel(const std::string& name = "Sr_VisInterface");
    FakeLabel& label(const std::string& name);
    FakePictureBox& pictureBox(const std::string& name = "picTrans");
    FakeMMControl& player(const std::string& name = "mmAudio");
    FakeForm& form(const std::string& name = "frmTermix");
    bool has(const std::string& name) const { return m_live.count(name) != 0; }

    // Runs set-up on the control of that name (of type T) as soon as it is created, before the
    // window uses it: configure<FakeKestoRecoX>("SR", [](auto& sr) { sr.connectResult = false; }).
    template <typename T>
    void configure(const std::string& name, std::function<void(T&)> setUp) {
        m_setUps[name].push_back([setUp = std::move(setUp)](std::any& control) {
            setUp(*std::any_cast<T*>(control));
        });
    }

    // Every control created, by name, in creation order (the window first), and its designed place.
    std::vector<std::string> created;
    std::map<std::string, Place> places;

    // ---- IControlFactory ----
    std::unique_ptr<IForm> createForm(const std::u16string& name, int32_t clientWidth, int32_t clientHeight) override;
    std::unique_ptr<IKestoRecoX> createKestoRecoX(IForm& form, const std::u16string& name) override;
    std::unique_ptr<ISrVisInterface> createSrVisInterface(IForm& form, const std::u16string& name,
                                                          const Place& place) override;
    std::unique_ptr<IPictureBox> createPictureBox(IForm& form, const std::u16string& name,
                                                  const Place& place) override;
    std::unique_ptr<ILabel> createLabel(IPictureBox& container, const std::u16string& name,
                                        const Place& place) override;
    std::unique_ptr<IMMControl> createMMControl(IForm& form, const std::u16string& name, const Place& place) override;
    std::unique_ptr<IRose> createRose(IForm& form, const std::u16string& name, const Place& place) override;
    std::unique_ptr<IRivetText> createRivetText(IForm& form, const std::u16string& name,
                                                const Place& place) override;

private:
    template <typename T>
    T& find(const std::string& name);
    // Registers a new control under its name, gives it a window handle, runs its set-ups.
    template <typename T>
    std::unique_ptr<T> adopt(std::unique_ptr<T> control, const std::u16string& name, const Place& place,
                             HWND parent);
    HWND handleFor(HWND parent);

    FakeToolkit* m_toolkit;
    FakeWindowSystem* m_windows;
    HWND m_nextHandle = 0x5000;
    std::map<std::string, std::any> m_live;
    std::map<std::string, std::vector<std::function<void(std::any&)>>> m_setUps;
};

}  // namespace termix::fakes
