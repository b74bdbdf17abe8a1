// The picture box (a container drawing its picture unscaled from the top-left) and the label.
#pragma once

#include <QLabel>
#include <QWidget>
#include <memory>

#include "controls/control_factory.h"
#include "platform/label.h"
#include "platform/widget_control.h"

namespace termix::qt {

class PictureBoxWidget final : public QWidget {
    Q_OBJECT
public:
    explicit PictureBoxWidget(QWidget* parent);
    void setImage(const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};

class PictureBoxControl final : public WidgetControl<IPictureBox> {
public:
    PictureBoxControl(QWidget* parent, const std::u16string& name, const Place& place);
    void setPicture(Picture p) override;
    QWidget* container() const { return widget(); }

private:
    Picture m_picture;  // kept so that its bitmap lives as long as it is shown
};

class LabelControl final : public WidgetControl<ILabel> {
public:
    LabelControl(QWidget* parent, const std::u16string& name, const Place& place);
    std::u16string Caption() const override { return m_caption; }
    void setCaption(const std::u16string& text) override;
    void setFontName(const std::u16string& name) override;
    void setFontSize(float points) override;
    void setFontBold(bool bold) override;
    QLabel* label() const { return static_cast<QLabel*>(widget()); }

private:
    std::u16string m_caption;
};

std::unique_ptr<IPictureBox> createPictureBox(QWidget* parent, const std::u16string& name, const Place& place);
// A label inside the picture box (its place relative to the box).
std::unique_ptr<ILabel> createLabel(IPictureBox& container, const std::u16string& name, const Place& place);

}  // namespace termix::qt
