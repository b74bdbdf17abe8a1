// The factory that creates the tool window and its control set, in creation order.
#pragma once

#include <memory>
#include <string>

#include "controls/kesto_recox.h"
#include "controls/mm_control.h"
#include "controls/rivet_text.h"
#include "controls/rose.h"
#include "controls/sr_vis_interface.h"
#include "platform/form.h"
#include "platform/label.h"

namespace termix {

// A designed place in pixels and the tab position.
struct Place {
    int32_t left = 0, top = 0, width = 0, height = 0;
    int32_t tab = -1;
};

class IControlFactory {
public:
    virtual ~IControlFactory() = default;
    // Each create hands the caller the only owner of a new control; a factory that cannot build
    // one throws Failure. The controls live inside form and must go before it.
    // The window, with its designed client area in pixels; hidden, not parented.
    virtual std::unique_ptr<IForm> createForm(const std::u16string& name, int32_t clientWidth,
                                              int32_t clientHeight) = 0;
    // The invisible recogniser; it has no place.
    virtual std::unique_ptr<IKestoRecoX> createKestoRecoX(IForm& form, const std::u16string& name) = 0;
    virtual std::unique_ptr<ISrVisInterface> createSrVisInterface(IForm& form, const std::u16string& name,
                                                                  const Place& place) = 0;
    virtual std::unique_ptr<IPictureBox> createPictureBox(IForm& form, const std::u16string& name,
                                                          const Place& place) = 0;
    // A label inside a picture box; its place is relative to the box.
    virtual std::unique_ptr<ILabel> createLabel(IPictureBox& container, const std::u16string& name,
                                                const Place& place) = 0;
    // The wave player has no window; its place is kept for its position members only.
    virtual std::unique_ptr<IMMControl> createMMControl(IForm& form, const std::u16string& name,
                                                        const Place& place) = 0;
    virtual std::unique_ptr<IRose> createRose(IForm& form, const std::u16string& name, const Place& place) = 0;
    virtual std::unique_ptr<IRivetText> createRivetText(IForm& form, const std::u16string& name,
                                                        const Place& place) = 0;
};

}  // namespace termix
