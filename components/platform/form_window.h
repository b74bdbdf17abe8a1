// The tool's window: a widget drawing its back colour and picture, behind the IForm members in twips.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/form.h"

namespace termix::qt {

// The form's client area: the back colour, then the picture unscaled from the top-left corner.
class FormWidget final : public QWidget {
    Q_OBJECT
public:
    explicit FormWidget(QWidget* parent = nullptr);
    void setBackColour(const QColor& colour);
    void setBackImage(const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_back;
    QImage m_image;
};

class FormWindow final : public IForm {
public:
    FormWindow(const std::u16string& name, int32_t clientWidth, int32_t clientHeight);
    ~FormWindow() override;

    HWND hWnd() const override { return m_handle; }
    bool Visible() const override;
    void setVisible(bool v) override;
    bool Enabled() const override;
    void setEnabled(bool v) override;
    float Left() const override;
    void setLeft(float v) override;
    float Top() const override;
    void setTop(float v) override;
    float Width() const override;
    void setWidth(float v) override;
    float Height() const override;
    void setHeight(float v) override;
    void Move(float left, float top, float width, float height) override;
    Picture picture() const override { return m_picture; }
    void setPicture(Picture p) override;
    OLE_COLOR BackColor() const override { return m_backColor; }
    void setBackColor(OLE_COLOR c) override;
    Picture MouseIcon() const override { return m_mouseIcon; }
    void setMouseIcon(Picture p) override { m_mouseIcon = std::move(p); }
    void Unload() override;

    FormWidget* widget() const { return m_widget; }

private:
    QRect outerGeometry() const;
    void setOuterGeometry(const QRect& r);
    QPointer<FormWidget> m_widget;
    HWND m_handle = 0;
    Picture m_picture;
    Picture m_mouseIcon;
    OLE_COLOR m_backColor;
    // What reads return once the window is unloaded.
    QRect m_lastGeometry;
    bool m_lastEnabled = true;
    QPointer<QWidget> m_focusBeforeDisabled;
};

std::unique_ptr<IForm> createForm(const std::u16string& name, int32_t clientWidth, int32_t clientHeight);

}  // namespace termix::qt
