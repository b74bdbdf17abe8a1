// The panel widget: background (window picture or backdrop), labels, and the button sets of its forms.
#include "rose/rose_panel.h"

#include <QPainter>

namespace termix::qt {

// Holds the named forms, each a set of buttons with a name-to-index table, and paints the
// background and labels beneath them. Two names steer it: m_current is the form being defined,
// which lookups and additions use, and m_shown is the one on screen. loadForm moves only the
// first, so a form can be filled while another stays visible; showForm moves both. Button
// callbacks pass through the panel, which manages the tip before handing them on.
RosePanel::RosePanel(QWidget* parent) : QWidget(parent), m_tip(new TipWidget(this)) {
    m_forms[QString()];  // the default set, shown, for panels that never name a form
}

void RosePanel::setBackdrop(const QImage& picture, QPoint place) {
    m_backdrop = picture;
    m_place = place;
    update();
}

void RosePanel::setPicture(const QImage& picture) {
    m_picture = picture;
    update();
}

void RosePanel::loadForm(const QString& name) {
    if (m_forms.count(name)) {
        m_current = name;
        // Works on the current form, so m_current has to be set first. Loading a known form again
        // empties it for redefinition.
        clearButtons();
    }
    m_forms[name];
    m_current = name;
    update();
}

void RosePanel::showForm(const QString& name) {
    if (!m_forms.count(name)) return;
    // Hides the old set while m_shown still names it; the next line overwrites that name.
    showButtonsOf(m_shown, false);
    m_shown = m_current = name;
    showButtonsOf(m_shown, true);
    update();
}

void RosePanel::showButtonsOf(const QString& name, bool shown) {
    for (const auto& b : m_forms[name].buttons)
        if (b) b->setVisible(shown);
}

void RosePanel::clearButtons() {
    for (auto& b : current().buttons) {
        if (!b) continue;
        b->hide();
        b->onPress = nullptr;
        b->onHot = nullptr;
        b->deleteLater();  // a button may be the one whose press led here
    }
    // The positions are indexes into buttons, so the two must be emptied together.
    current().buttons.clear();
    current().positions.clear();
}

// Searches only the form being defined, not the one on screen when they differ.
RoseButton* RosePanel::button(const QString& name) const {
    const auto it = m_forms.find(m_current);
    if (it == m_forms.end()) return nullptr;
    const auto at = it->second.positions.find(name);
    return at == it->second.positions.end() ? nullptr : it->second.buttons[*at].data();
}

RoseButton* RosePanel::addButton(const ButtonSpec& buttonSpec, ButtonLooks looks) {
    Form& form = current();
    auto& buttons = form.buttons;
    // A button of the same name is replaced in its place; a new one goes last.
    const auto known = form.positions.find(buttonSpec.name);
    const bool replacing = known != form.positions.end();
    // A replacement keeps its index: redefining the second of three buttons gives place 1 and
    // index text 2, while a new button would get place 3 and text 4.
    const std::size_t place = replacing ? *known : buttons.size();
    if (replacing && buttons[place]) {
        buttons[place]->hide();
        buttons[place]->deleteLater();
    }
    auto* b = new RoseButton(this, buttonSpec.name, int(place) + 1);
    b->setLooks(std::move(looks));
    b->move(buttonSpec.left, buttonSpec.top);
    b->setState(buttonSpec.enabled ? 0 : 1);
    b->setToolTipText(buttonSpec.toolTip);
    b->onPress = [this](RoseButton& pressed) {
        // The tip goes first because the press handler may destroy the panel, so nothing here may
        // run after it.
        m_tip->hideTip();
        if (onPress) onPress(pressed);
    };
    b->onHot = [this](RoseButton& hot, bool on) { buttonHot(hot, on); };
    // A button added to a form that is not on screen stays hidden until showForm. The explicit
    // call is also needed because Qt does not show children added to an already visible parent.
    b->setVisible(m_current == m_shown);
    if (replacing) {
        buttons[place] = b;
    } else {
        buttons.push_back(b);
        form.positions.insert(buttonSpec.name, place);
    }
    return b;
}

void RosePanel::fitPlainButtons() {
    // A button without its picture takes the size the pictures of its set have, and never reaches
    // into a neighbour: its width (or height) stops short of the next button.
    auto& buttons = current().buttons;
    QSize pictureSize;
    for (const auto& b : buttons)
        if (b && b->looks().plainCaption.isEmpty() && !b->looks().normal.isNull()) {
            // The first button with a real picture sets the size for all plain ones; without any,
            // each keeps the natural size of its drawn caption.
            pictureSize = b->looks().normal.deviceIndependentSize().toSize();
            break;
        }
    for (const auto& b : buttons) {
        if (!b || b->looks().plainCaption.isEmpty()) continue;
        const ButtonLooks& own = b->looks();
        QRect place(b->pos(), pictureSize.isValid() ? pictureSize : drawnLooks(own.plainCaption, own.plainFont).normal.size());
        for (const auto& other : buttons) {
            if (!other || other == b) continue;
            const QRect them = other->geometry();
            if (!place.intersects(them)) continue;
            // A neighbour further right limits the width, otherwise one further down limits the
            // height. With place covering x 10 to 109 and a neighbour at 60, the right edge
            // becomes 58: 49 pixels wide with one pixel free between them. Overlaps from the left
            // or above change nothing.
            if (them.left() > place.left()) place.setRight(them.left() - 2);
            else if (them.top() > place.top()) place.setBottom(them.top() - 2);
        }
        if (place.size() != b->size()) b->setLooks(drawnLooks(own.plainCaption, own.plainFont, place.size()));
    }
}

void RosePanel::buttonHot(RoseButton& button, bool hot) {
    // The tip is placed 4 pixels below the button and 4 in from its left edge, in screen
    // coordinates.
    if (hot)
        m_tip->showSoon(button.toolTipText(), button.mapToGlobal(QPoint(4, button.height() + 4)));
    else
        m_tip->hideTip();
    if (onHot) onHot(button, hot);
}

void RosePanel::addLabel(PanelLabel label) {
    m_labels.push_back(std::move(label));
    update();
}

void RosePanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The window picture takes precedence; the backdrop is drawn only without one, as the
    // panel-sized part that starts at m_place.
    if (!m_picture.isNull())
        p.drawImage(QPoint(0, 0), m_picture);
    else if (!m_backdrop.isNull())
        p.drawImage(QPoint(0, 0), m_backdrop, QRect(m_place, size()));
    // Labels are painted in the order they were added, so later ones cover earlier ones where they
    // overlap.
    for (const PanelLabel& label : m_labels) {
        p.setFont(label.font);
        p.setPen(label.color);
        p.drawText(QRect(label.position, QSize(100000, 100000)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                   label.text);
    }
}

}  // namespace termix::qt
