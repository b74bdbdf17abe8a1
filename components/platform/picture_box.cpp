// Picture box and label widgets.
#include "platform/picture_box.h"

#include <QPainter>

#include "base/failure.h"
#include "platform/place_control.h"
#include "platform/qt_bridge.h"
#include "platform/window_registry.h"

namespace termix::qt {

// Backs picture boxes and labels with Qt widgets driven by control objects. A control's
// constructor builds, names and places its widget, then attaches it together with a window handle,
// or 0 for a label. Later setters fetch the widget again and skip it when it is null, while the
// picture and the caption stay in the control.
PictureBoxWidget::PictureBoxWidget(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

void PictureBoxWidget::setImage(const QImage& image) {
    m_image = image;
    update();
}

void PictureBoxWidget::paintEvent(QPaintEvent*) {
    // Without a picture the background that Qt has already filled is all that shows.
    if (m_image.isNull()) return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_image);
}

PictureBoxControl::PictureBoxControl(QWidget* parent, const std::u16string& name, const Place& p) {
    auto* box = new PictureBoxWidget(parent);
    box->setObjectName(toQString(name));
    box->setAccessibleName(toQString(name));
    placeControl(box, p);
    attach(box, WindowRegistry::instance().add(box, u"PictureBox"));
}

void PictureBoxControl::setPicture(Picture p) {
    m_picture = std::move(p);
    if (auto* box = static_cast<PictureBoxWidget*>(widget())) box->setImage(imageOf(m_picture.get()));
}

LabelControl::LabelControl(QWidget* parent, const std::u16string& name, const Place& p) {
    auto* label = new QLabel(parent);
    label->setObjectName(toQString(name));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Keeps Qt from detecting rich text, so a caption with angle brackets appears literally.
    label->setTextFormat(Qt::PlainText);
    // Lets the container's picture show behind the text.
    label->setAttribute(Qt::WA_TranslucentBackground);
    placeControl(label, p);
    attach(label, 0);  // labels are windowless controls
}

void LabelControl::setCaption(const std::u16string& text) {
    // Stored before the widget check, so Caption() returns the exact text even when there is no
    // widget.
    m_caption = text;
    if (QLabel* l = label()) {
        l->setText(toQString(text));
        l->setAccessibleName(toQString(text));
    }
}

void LabelControl::setFontName(const std::u16string& name) {
    if (QLabel* l = label()) {
        // font() gives a copy; changing one property and setting it back keeps the others.
        QFont f = l->font();
        f.setFamily(toQString(name));
        l->setFont(f);
    }
}

void LabelControl::setFontSize(float points) {
    // Checked before the widget lookup, so 0 or a negative size throws even when there is no
    // widget.
    if (points <= 0) throw Failure(380, u"Invalid property value");
    if (QLabel* l = label()) {
        QFont f = l->font();
        f.setPointSizeF(points);
        l->setFont(f);
    }
}

void LabelControl::setFontBold(bool bold) {
    if (QLabel* l = label()) {
        QFont f = l->font();
        f.setBold(bold);
        l->setFont(f);
    }
}

std::unique_ptr<IPictureBox> createPictureBox(QWidget* parent, const std::u16string& name, const Place& place) {
    return std::make_unique<PictureBoxControl>(parent, name, place);
}

std::unique_ptr<ILabel> createLabel(IPictureBox& container, const std::u16string& name, const Place& place) {
    QWidget* parent = nullptr;
    if (auto* box = dynamic_cast<PictureBoxControl*>(&container))
        parent = box->container();
    else
        parent = widgetOfHandle(container.hWnd());
    // Either route can give null; a QLabel without a parent would become a top-level window.
    if (!parent) throw Failure(err::kObjectNotSet);
    return std::make_unique<LabelControl>(parent, name, place);
}

}  // namespace termix::qt
