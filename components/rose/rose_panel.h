// The panel widget: background (window picture or backdrop), labels, and the button sets of its forms.
#pragma once

#include <QImage>
#include <QPointer>
#include <QHash>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

#include "rose/panel_script.h"
#include "rose/rose_button.h"
#include "rose/tip_widget.h"

namespace termix::qt {

struct PanelLabel {
    QPoint position;
    QString text;
    QFont font;
    QColor color;
};

class RosePanel : public QWidget {
public:
    explicit RosePanel(QWidget* parent);

    // The window picture and the panel's place in it: the part under the panel is its background.
    void setBackdrop(const QImage& picture, QPoint place);
    // A picture drawn from the panel's top-left corner; it takes the backdrop's place.
    void setPicture(const QImage& picture);

    // Starts a fresh, hidden button set under the name; later definitions go to it.
    void loadForm(const QString& name);
    // Shows the named set (and makes it the one defined into); an unknown name is ignored.
    void showForm(const QString& name);
    // Drops the buttons of the set being defined.
    void clearButtons();
    // Adds a button to the set being defined, replacing one of the same name; call fitPlainButtons
    // once the set's buttons are added (it compares every pair, so once per set, not per button).
    RoseButton* addButton(const ButtonSpec& buttonSpec, ButtonLooks looks);
    // Sizes the buttons drawn without a picture: as the set's pictures, clear of their neighbours.
    void fitPlainButtons();
    // The named button of the set being defined; null when there is none.
    RoseButton* button(const QString& name) const;
    // Labels belong to the panel, whichever form is shown: the window draws them before it loads a form.
    void addLabel(PanelLabel label);
    TipWidget& tip() { return *m_tip; }

    std::function<void(RoseButton&)> onPress;
    std::function<void(RoseButton&, bool hot)> onHot;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Form {
        std::vector<QPointer<RoseButton>> buttons;
        QHash<QString, std::size_t> positions;  // button name -> place in buttons
    };
    Form& current() { return m_forms[m_current]; }
    std::vector<PanelLabel> m_labels;
    void showButtonsOf(const QString& name, bool shown);
    void buttonHot(RoseButton& button, bool hot);

    std::map<QString, Form> m_forms;
    QString m_current;  // the set being defined
    QString m_shown;    // the set on screen
    QImage m_backdrop;
    QPoint m_place;
    QImage m_picture;
    TipWidget* m_tip;
};

}  // namespace termix::qt
