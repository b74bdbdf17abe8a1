// Creating the window and its controls; each control is a child widget of the window.
#include "factory/qt_control_factory.h"

#include "base/failure.h"
#include "mci/create_mm_control.h"
#include "platform/form_window.h"
#include "platform/picture_box.h"
#include "platform/qt_bridge.h"
#include "rivet/create_rivet_text.h"
#include "rose/create_rose.h"
#include "speechpanel/create_speech_panel.h"
#include "speechrec/create_recognizer.h"

namespace termix::qt {

namespace {
// Creates the form and its controls by passing each request on to the free function of the same
// name. Controls that sit on a form first go through clientOf(), which finds the form's widget to
// serve as their parent and throws when there is none, so the request fails before the control's
// own function is called. Labels take a picture box instead and skip that check.
QWidget& clientOf(IForm& form) {
    QWidget* widget = widgetOf(form);
    if (!widget) throw Failure(err::kObjectNotSet);  // the window is unloaded
    return *widget;
}
}  // namespace

std::unique_ptr<IForm> QtControlFactory::createForm(const std::u16string& name, int32_t clientWidth,
                                                    int32_t clientHeight) {
    // The qt:: is needed: inside the class a bare createForm would find this member first and call
    // itself without end. The same holds for the functions below.
    return qt::createForm(name, clientWidth, clientHeight);
}

std::unique_ptr<IKestoRecoX> QtControlFactory::createKestoRecoX(IForm& form, const std::u16string&) {
    // The name is accepted for the interface's sake and dropped: this control is made from its
    // parent alone, with no place either.
    return qt::createKestoRecoX(&clientOf(form));
}

std::unique_ptr<ISrVisInterface> QtControlFactory::createSrVisInterface(IForm& form, const std::u16string& name,
                                                                        const Place& place) {
    return qt::createSrVisInterface(&clientOf(form), name, place);
}

std::unique_ptr<IPictureBox> QtControlFactory::createPictureBox(IForm& form, const std::u16string& name,
                                                                const Place& place) {
    return qt::createPictureBox(&clientOf(form), name, place);
}

std::unique_ptr<ILabel> QtControlFactory::createLabel(IPictureBox& container, const std::u16string& name,
                                                      const Place& place) {
    // The container is handed on as it came, so no unloaded-window failure is raised at this
    // level.
    return qt::createLabel(container, name, place);
}

std::unique_ptr<IMMControl> QtControlFactory::createMMControl(IForm& form, const std::u16string& name,
                                                              const Place& place) {
    return qt::createMMControl(&clientOf(form), name, place);
}

std::unique_ptr<IRose> QtControlFactory::createRose(IForm& form, const std::u16string& name, const Place& place) {
    return qt::createRose(&clientOf(form), name, place);
}

std::unique_ptr<IRivetText> QtControlFactory::createRivetText(IForm& form, const std::u16string& name,
                                                              const Place& place) {
    return qt::createRivetText(&clientOf(form), name, place);
}

}  // namespace termix::qt
