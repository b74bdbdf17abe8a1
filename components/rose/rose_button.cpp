// One panel button: its looks, enabled state, pointer and keyboard handling.
#include "rose/rose_button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace termix::qt {

// Draws one button from a set of ready pixmaps and turns mouse and keyboard input into two
// callbacks, onPress and onHot. The event handlers only change flags; currentLook picks the pixmap
// from them at the next paint. Pointer and focus are merged into one hot state by updateHot.
RoseButton::RoseButton(QWidget* panel, QString name, int index)
    : QWidget(panel), m_name(std::move(name)), m_index(index) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(m_name);
    setObjectName(m_name);
}

void RoseButton::setLooks(ButtonLooks looks) {
    m_looks = std::move(looks);
    // The button's size follows its normal look, in device-independent pixels, so high-density
    // pixmaps keep their intended size.
    resize(m_looks.normal.deviceIndependentSize().toSize());
    update();
}

void RoseButton::setUsable(bool usable) {
    if (m_usable == usable) return;
    m_usable = usable;
    // Forgets a press in progress, so a release after the state changed does not count as a click.
    m_down = m_downInside = false;
    setFocusPolicy(usable ? Qt::StrongFocus : Qt::NoFocus);
    if (!usable && hasFocus()) clearFocus();
    update();
}

const QPixmap& RoseButton::currentLook() const {
    // Order matters: disabled beats pressed, and pressed beats hot. A press dragged off the button
    // falls through to the later looks.
    if (!m_usable) return m_looks.disabled;
    if (m_down && m_downInside) return m_looks.pressed;
    if (m_hot) return m_looks.over;
    return m_looks.normal;
}

void RoseButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, currentLook());
    if (m_focused && m_usable) {
        QPen pen(palette().color(QPalette::Highlight), 1, Qt::DotLine);
        p.setPen(pen);
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so it is
        // shrunk to keep the right and bottom edges visible.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void RoseButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !m_usable) return;
    m_down = m_downInside = true;
    update();
}

void RoseButton::mouseMoveEvent(QMouseEvent* e) {
    if (!m_down) return;
    const bool inside = rect().contains(e->position().toPoint());
    if (inside != m_downInside) {
        m_downInside = inside;
        update();
    }
}

void RoseButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !m_down) return;
    const bool inside = rect().contains(e->position().toPoint());
    m_down = m_downInside = false;
    update();
    if (inside && m_usable && onPress) onPress(*this);  // last: the handler may destroy the panel
}

void RoseButton::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Auto-repeat is swallowed, so holding the key clicks once.
        if (!e->isAutoRepeat()) click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void RoseButton::click() {
    if (m_usable && onPress) onPress(*this);
}

void RoseButton::enterEvent(QEnterEvent*) {
    m_pointed = true;
    updateHot();
}

void RoseButton::leaveEvent(QEvent*) {
    m_pointed = false;
    updateHot();
}

void RoseButton::focusInEvent(QFocusEvent*) {
    m_focused = true;
    updateHot();
}

void RoseButton::focusOutEvent(QFocusEvent*) {
    m_focused = false;
    updateHot();
}

void RoseButton::updateHot() {
    // Repaints before the early return, because the focus frame can change while hot stays the
    // same, as when a pointed-at button gains focus.
    update();
    const bool hot = m_pointed || m_focused;
    if (hot == m_hot) return;
    m_hot = hot;
    if (onHot) onHot(*this, hot);
}

}  // namespace termix::qt
