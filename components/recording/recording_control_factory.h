// Recording decorator of the control factory: every control it creates comes wrapped in its
// recording decorator, named by the control's name (the window by its form name).
#pragma once

#include "controls/control_factory.h"
#include "recording/decorator.h"

namespace termix::recording {

class RecordingControlFactory final : public Decorator<IControlFactory> {
public:
    // name is unused by the factory itself (creation is not recorded); the controls carry their own.
    using Decorator::Decorator;
    RecordingControlFactory(IControlFactory& inner, CallLog& log) : Decorator(inner, "factory", log) {}

    std::unique_ptr<IForm> createForm(const std::u16string& name, int32_t clientWidth,
                                      int32_t clientHeight) override;
    std::unique_ptr<IKestoRecoX> createKestoRecoX(IForm& form, const std::u16string& name) override;
    std::unique_ptr<ISrVisInterface> createSrVisInterface(IForm& form, const std::u16string& name,
                                                          const Place& place) override;
    std::unique_ptr<IPictureBox> createPictureBox(IForm& form, const std::u16string& name,
                                                  const Place& place) override;
    std::unique_ptr<ILabel> createLabel(IPictureBox& container, const std::u16string& name,
                                        const Place& place) override;
    std::unique_ptr<IMMControl> createMMControl(IForm& form, const std::u16string& name,
                                                const Place& place) override;
    std::unique_ptr<IRose> createRose(IForm& form, const std::u16string& name, const Place& place) override;
    std::unique_ptr<IRivetText> createRivetText(IForm& form, const std::u16string& name,
                                                const Place& place) override;
};

}  // namespace termix::recording
