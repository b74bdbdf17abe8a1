// Creates the script-driven button panel as a child of parent.
#include "rose/create_rose.h"

#include "platform/place_control.h"
#include "rose/rose_control.h"

namespace termix::qt {

std::unique_ptr<IRose> createRose(QWidget* parent, const std::u16string& name, const Place& place) {
    auto rose = std::make_unique<RoseControl>(parent, name);
    placeControl(*rose, place);
    // A panel is drawn like a windowless control: beneath the windowed ones (picture boxes, text panes)
    // until it is brought to the front, so the background panel never hides the translation panel.
    rose->ZOrder(1);
    return rose;
}

}  // namespace termix::qt
