// Recording decorator of the control factory.
#include "recording/recording_control_factory.h"

#include "base/text.h"
#include "recording/recording_form.h"
#include "recording/recording_kesto_recox.h"
#include "recording/recording_label.h"
#include "recording/recording_mm_control.h"
#include "recording/recording_picture_box.h"
#include "recording/recording_rivet_text.h"
#include "recording/recording_rose.h"
#include "recording/recording_sr_vis_interface.h"

namespace termix::recording {

namespace {

// The inner factory made the containers it is handed back; unwrap ours before passing them on.
template <typename Wrapper, typename I>
I& unwrap(I& object) {
    // The pointer form of dynamic_cast yields null on a mismatch instead of throwing, so a
    // container that was never wrapped is an ordinary case here.
    auto* wrapper = dynamic_cast<Wrapper*>(&object);
    // Only one layer is peeled off. The result is a plain reference: the decorator keeps whatever
    // ownership it has and must stay alive during the inner call.
    return wrapper ? wrapper->inner() : object;
}

// Wraps a created control; a factory that created nothing gets nothing back.
template <typename Wrapper, typename I>
std::unique_ptr<I> wrap(std::unique_ptr<I> control, const std::u16string& name, CallLog& log) {
    // The owning Decorator constructor dereferences its pointer, so null has to be caught before a
    // wrapper is built.
    if (!control) return nullptr;
    // Ownership moves into the decorator, and the UTF-8 form of the name becomes the target of its
    // log entries.
    return std::make_unique<Wrapper>(std::move(control), toUtf8(name), log);
}

}  // namespace

// A form has no container, so nothing is unwrapped. The inner factory finishes before the wrapper
// exists, so calls it makes on the new form during creation are not recorded by that wrapper.
std::unique_ptr<IForm> RecordingControlFactory::createForm(const std::u16string& name, int32_t clientWidth,
                                                           int32_t clientHeight) {
    return wrap<RecordingForm>(m_inner.createForm(name, clientWidth, clientHeight), name, m_rec.log());
}

// The name is used twice: the inner factory gets it as UTF-16, and wrap turns it into the log
// target. This control takes no Place.
std::unique_ptr<IKestoRecoX> RecordingControlFactory::createKestoRecoX(IForm& form, const std::u16string& name) {
    return wrap<RecordingKestoRecoX>(m_inner.createKestoRecoX(unwrap<RecordingForm>(form), name), name,
                                     m_rec.log());
}

// The form is unwrapped for the inner call only; the caller goes on using its recording form.
std::unique_ptr<ISrVisInterface> RecordingControlFactory::createSrVisInterface(IForm& form,
                                                                               const std::u16string& name,
                                                                               const Place& place) {
    return wrap<RecordingSrVisInterface>(m_inner.createSrVisInterface(unwrap<RecordingForm>(form), name, place),
                                         name, m_rec.log());
}

// The returned box is itself a decorator, which is why createLabel has to unwrap its container.
std::unique_ptr<IPictureBox> RecordingControlFactory::createPictureBox(IForm& form, const std::u16string& name,
                                                                       const Place& place) {
    return wrap<RecordingPictureBox>(m_inner.createPictureBox(unwrap<RecordingForm>(form), name, place), name,
                                     m_rec.log());
}

// The container is a picture box here, not a form, so the wrapper type to look for is
// RecordingPictureBox. Naming RecordingForm would not find the wrapper, and the inner factory
// would be handed the decorator.
std::unique_ptr<ILabel> RecordingControlFactory::createLabel(IPictureBox& container, const std::u16string& name,
                                                             const Place& place) {
    return wrap<RecordingLabel>(m_inner.createLabel(unwrap<RecordingPictureBox>(container), name, place), name,
                                m_rec.log());
}

// The new control writes to the factory's own log, so its entries interleave with those of its
// siblings.
std::unique_ptr<IMMControl> RecordingControlFactory::createMMControl(IForm& form, const std::u16string& name,
                                                                     const Place& place) {
    return wrap<RecordingMMControl>(m_inner.createMMControl(unwrap<RecordingForm>(form), name, place), name,
                                    m_rec.log());
}

std::unique_ptr<IRose> RecordingControlFactory::createRose(IForm& form, const std::u16string& name,
                                                           const Place& place) {
    return wrap<RecordingRose>(m_inner.createRose(unwrap<RecordingForm>(form), name, place), name, m_rec.log());
}

std::unique_ptr<IRivetText> RecordingControlFactory::createRivetText(IForm& form, const std::u16string& name,
                                                                     const Place& place) {
    return wrap<RecordingRivetText>(m_inner.createRivetText(unwrap<RecordingForm>(form), name, place), name,
                                    m_rec.log());
}

}  // namespace termix::recording
