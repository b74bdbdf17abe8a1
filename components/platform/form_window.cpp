// The tool's window on a QWidget, with geometry in twips of the parent's coordinates.
#include "platform/form_window.h"

#include <utility>

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "platform/mdi_embedding.h"
#include "platform/ole_colour.h"
#include "platform/qt_bridge.h"
#include "platform/twips.h"
#include "platform/window_registry.h"

namespace termix::qt {

namespace {
// Splits a form into a painted client widget and a window object that converts between twips and
// pixels. Geometry and visibility go through outerWidget, so the same calls act on the bare widget
// or on the sub-window that embeds it, while enabling and painting act on the client widget. The
// constructor registers the widget for a handle. Unload, which the destructor also runs, ends the
// widget's use; from then on geometry and enabled reads answer from saved values and setters touch
// no widget.
constexpr OLE_COLOR kButtonFace = 0x00F0F0F0;

float toTwipsX(int pixels) { return static_cast<float>(pixels) * twipsPerPixelX(); }
float toTwipsY(int pixels) { return static_cast<float>(pixels) * twipsPerPixelY(); }
}  // namespace

FormWidget::FormWidget(QWidget* parent) : QWidget(parent), m_back(toQColor(kButtonFace)) {
    // Qt does not erase the background under this attribute, so paintEvent has to cover the whole
    // rectangle itself; its fillRect does that before the picture is drawn.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FormWidget::setBackColour(const QColor& colour) {
    if (colour == m_back) return;
    m_back = colour;
    update();
}

void FormWidget::setBackImage(const QImage& image) {
    m_image = image;
    update();
}

void FormWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_back);
    if (!m_image.isNull()) painter.drawImage(QPoint(0, 0), m_image);
}

FormWindow::FormWindow(const std::u16string& name, int32_t clientWidth, int32_t clientHeight)
    : m_widget(new FormWidget), m_backColor(kButtonFace) {
    m_widget->setObjectName(toQString(name));
    m_widget->setWindowTitle(toQString(name));
    m_widget->resize(std::max(0, clientWidth), std::max(0, clientHeight));
    m_handle = WindowRegistry::instance().add(m_widget, u"TermixForm");
    m_lastGeometry = m_widget->geometry();
}

FormWindow::~FormWindow() { Unload(); }

QRect FormWindow::outerGeometry() const {
    if (!m_widget) return m_lastGeometry;
    return outerWidget(m_widget)->geometry();
}

void FormWindow::setOuterGeometry(const QRect& r) {
    if (!m_widget) return;
    QWidget* outer = outerWidget(m_widget);
    outer->setGeometry(r.x(), r.y(), std::max(0, r.width()), std::max(0, r.height()));
}

// isHidden tells whether the window itself was hidden, so a form in a hidden parent still reads as
// visible.
bool FormWindow::Visible() const { return m_widget && !outerWidget(m_widget)->isHidden(); }
void FormWindow::setVisible(bool v) {
    if (m_widget) outerWidget(m_widget)->setVisible(v);
}
bool FormWindow::Enabled() const { return m_widget ? m_widget->isEnabled() : m_lastEnabled; }
void FormWindow::setEnabled(bool v) {
    if (!m_widget) return;
    // Focus is recorded only on the change from enabled to disabled; a repeated disable would
    // otherwise overwrite the remembered widget with null.
    if (!v && m_widget->isEnabled()) {
        // Disabling moves the focus out of the window; it comes back when the window is enabled.
        QWidget* focus = m_widget->window()->focusWidget();
        // The top-level window's focus may lie outside this form when it is embedded, so only a
        // descendant of the form is remembered.
        m_focusBeforeDisabled = focus && m_widget->isAncestorOf(focus) ? focus : nullptr;
    }
    m_widget->setEnabled(v);
    if (v && m_focusBeforeDisabled) {
        // The pointer is emptied before setFocus, so handlers run by the focus change find nothing
        // pending. A widget destroyed in the meantime has already turned it null.
        QWidget* focus = std::exchange(m_focusBeforeDisabled, nullptr);
        if (focus->isEnabled() && focus->isVisible()) focus->setFocus(Qt::OtherFocusReason);
    }
}

float FormWindow::Left() const { return toTwipsX(outerGeometry().x()); }
float FormWindow::Top() const { return toTwipsY(outerGeometry().y()); }
float FormWindow::Width() const { return toTwipsX(outerGeometry().width()); }
float FormWindow::Height() const { return toTwipsY(outerGeometry().height()); }

namespace {
// A lesson may ask for any size; QRect keeps its right edge as left + width - 1 in an int, so sizes and
// places stay within what a widget can have.
int sizeInPixels(int pixels) { return std::clamp(pixels, 0, QWIDGETSIZE_MAX); }
// A place may be negative, unlike a size. At both limits the right edge is 16777215 + 16777215 - 1
// = 33554429, well inside an int.
int placeInPixels(int pixels) { return std::clamp(pixels, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); }
}  // namespace

void FormWindow::setLeft(float v) {
    QRect r = outerGeometry();
    // moveLeft shifts the rectangle and keeps its width; QRect's setLeft would hold the right edge
    // and change the width.
    r.moveLeft(placeInPixels(twipsToPixelsX(v)));
    setOuterGeometry(r);
}
void FormWindow::setTop(float v) {
    QRect r = outerGeometry();
    r.moveTop(placeInPixels(twipsToPixelsY(v)));
    setOuterGeometry(r);
}
void FormWindow::setWidth(float v) {
    QRect r = outerGeometry();
    r.setWidth(sizeInPixels(twipsToPixelsX(v)));
    setOuterGeometry(r);
}
void FormWindow::setHeight(float v) {
    QRect r = outerGeometry();
    r.setHeight(sizeInPixels(twipsToPixelsY(v)));
    setOuterGeometry(r);
}
void FormWindow::Move(float left, float top, float width, float height) {
    // All four values go out in one setGeometry, so no intermediate position or size is applied.
    setOuterGeometry(QRect(placeInPixels(twipsToPixelsX(left)), placeInPixels(twipsToPixelsY(top)),
                           sizeInPixels(twipsToPixelsX(width)), sizeInPixels(twipsToPixelsY(height))));
}

void FormWindow::setPicture(Picture p) {
    m_picture = std::move(p);
    if (m_widget) m_widget->setBackImage(imageOf(m_picture.get()));
}

void FormWindow::setBackColor(OLE_COLOR c) {
    m_backColor = c;
    if (m_widget) m_widget->setBackColour(toQColor(c));
}

void FormWindow::Unload() {
    if (!m_widget) return;
    // Must come before m_widget is cleared, because outerGeometry then returns m_lastGeometry
    // itself.
    m_lastGeometry = outerGeometry();
    m_lastEnabled = m_widget->isEnabled();
    // The registration ends now, not at the delayed deletion. m_handle keeps its number, so hWnd()
    // still returns it.
    WindowRegistry::instance().remove(m_handle);
    QWidget* outer = outerWidget(m_widget);
    outer->hide();
    // Later: Unload may run inside an event handler of one of the window's own controls.
    outer->deleteLater();
    // Makes a second Unload, such as the destructor's after an explicit one, return at once.
    m_widget.clear();
}

std::unique_ptr<IForm> createForm(const std::u16string& name, int32_t clientWidth, int32_t clientHeight) {
    return std::make_unique<FormWindow>(name, clientWidth, clientHeight);
}

QWidget* widgetOf(IForm& form) {
    // A FormWindow hands over its widget directly, null once unloaded; another IForm is resolved
    // through its handle.
    if (auto* window = dynamic_cast<FormWindow*>(&form)) return window->widget();
    return widgetOfHandle(form.hWnd());
}

HWND registerWindow(QWidget* widget, const std::u16string& className) {
    return WindowRegistry::instance().add(widget, className);
}

QWidget* widgetOfHandle(HWND handle) {
    WindowEntry* entry = WindowRegistry::instance().find(handle);
    return entry ? entry->widget.data() : nullptr;
}

}  // namespace termix::qt
