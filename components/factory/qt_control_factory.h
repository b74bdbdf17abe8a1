// The Qt control factory: the tool window and every control of it, as real widgets.
#pragma once

#include "controls/control_factory.h"

namespace termix::qt {

// Implements the control factory interface with Qt widgets and keeps no state of its own, so one
// instance can serve any number of forms. The order of calls follows from the parameters: a form
// comes first, controls are made on it while it still has its widget, and a label needs a picture
// box made before it. Each result is a unique_ptr, so the caller owns what it asked for.
class QtControlFactory final : public IControlFactory {
public:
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
};

}  // namespace termix::qt
