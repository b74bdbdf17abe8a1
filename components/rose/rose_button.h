// One panel button: its looks, enabled state, pointer and keyboard handling.
#pragma once

#include <QWidget>
#include <functional>

#include "rose/button_looks.h"

namespace termix::qt {

class RoseButton : public QWidget {
public:
    RoseButton(QWidget* panel, QString name, int index);

    // 0 enabled; any other state disabled (the panel uses 1).
    int16_t state() const { return m_usable ? 0 : m_state; }
    void setState(int16_t state) {
        m_state = state;
        setUsable(state == 0);
    }

    const QString& name() const { return m_name; }
    QString indexText() const { return QString::number(m_index); }
    void setLooks(ButtonLooks looks);
    const ButtonLooks& looks() const { return m_looks; }
    bool isUsable() const { return m_usable; }
    // Disabled buttons draw greyed, take no clicks and no keyboard focus; they still report the pointer.
    void setUsable(bool usable);
    QString toolTipText() const { return m_toolTip; }
    void setToolTipText(const QString& text) { m_toolTip = text; }

    // Raised on a real click (press and release inside) or Space/Enter of a usable button.
    std::function<void(RoseButton&)> onPress;
    // Raised when the button becomes or stops being the pointed-at or focused one.
    std::function<void(RoseButton&, bool hot)> onHot;

    // Does exactly what a learner's click does (for scripted sessions).
    void click();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    void updateHot();
    const QPixmap& currentLook() const;

    QString m_name;
    int m_index;
    ButtonLooks m_looks;
    QString m_toolTip;
    bool m_usable = true;
    int16_t m_state = 0;
    bool m_pointed = false;
    bool m_focused = false;
    bool m_hot = false;
    bool m_down = false;      // the mouse went down on the button and is held
    bool m_downInside = false;
};

}  // namespace termix::qt
