// The standard control members (placement in pixels, visibility, stacking, handle) over a Qt widget.
#pragma once

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/control.h"

namespace termix::qt {

// The widget belongs to its parent window; once that has destroyed it, reads give zero and
// writes are dropped.
template <typename Interface>
class WidgetControl : public Interface {
public:
    // Translates the interface's float placement into whole-pixel moves and resizes of one widget,
    // so a value read back is the rounded one. A derived class calls attach() to supply widget and
    // handle; before that the members act as they do after the widget's destruction. The widget is
    // not owned here.
    float Left() const override { return m_widget ? float(m_widget->x()) : 0.0f; }
    void setLeft(float v) override {
        if (m_widget) m_widget->move(pixels(v), m_widget->y());
    }
    float Top() const override { return m_widget ? float(m_widget->y()) : 0.0f; }
    void setTop(float v) override {
        if (m_widget) m_widget->move(m_widget->x(), pixels(v));
    }
    float Width() const override { return m_widget ? float(m_widget->width()) : 0.0f; }
    void setWidth(float v) override {
        // Negative sizes count as 0, so -3.2 asks for width 0.
        if (m_widget) m_widget->resize(std::max(0, pixels(v)), m_widget->height());
    }
    float Height() const override { return m_widget ? float(m_widget->height()) : 0.0f; }
    void setHeight(float v) override {
        if (m_widget) m_widget->resize(m_widget->width(), std::max(0, pixels(v)));
    }
    // isHidden() looks at the widget's own state: a control made visible inside a window not yet
    // shown still reads as visible, where isVisible() would say no.
    bool Visible() const override { return m_widget && !m_widget->isHidden(); }
    void setVisible(bool v) override {
        if (m_widget) m_widget->setVisible(v);
    }
    void ZOrder(int16_t position) override {
        if (!m_widget) return;
        // Only 1 sends the widget behind its siblings; any other number brings it to the front.
        if (position == 1)
            m_widget->lower();
        else
            m_widget->raise();
    }
    // Unlike the placement, the handle keeps its number after the widget is gone.
    HWND hWnd() const override { return m_handle; }

protected:
    void attach(QWidget* widget, HWND handle) {
        m_widget = widget;
        m_handle = handle;
    }
    QWidget* widget() const { return m_widget; }

private:
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    static int pixels(float v) { return static_cast<int>(std::lround(v)); }
    // QPointer turns null by itself when the widget is destroyed, which the checks above depend
    // on.
    QPointer<QWidget> m_widget;
    HWND m_handle = 0;
};

}  // namespace termix::qt
