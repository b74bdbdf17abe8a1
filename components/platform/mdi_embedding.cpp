// MDI embedding with QMdiSubWindow: a child of the document area, without task-bar entry.
#include "platform/mdi_embedding.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace termix::qt {

// Moves a widget between a plain parent and a QMdiSubWindow frame. The widget counts as embedded
// only if its parent is such a frame and holds it as its internal widget. Both moves read
// visibility and size first, free the widget from any old frame, reparent it, then restore what
// they read.
QWidget* subWindowOf(const QWidget* widget) {
    if (!widget) return nullptr;
    auto* sub = qobject_cast<QMdiSubWindow*>(widget->parentWidget());
    return sub && sub->widget() == widget ? sub : nullptr;
}

QWidget* outerWidget(QWidget* widget) {
    QWidget* sub = subWindowOf(widget);
    return sub ? sub : widget;
}

void embedInMdiArea(QWidget* widget, QWidget* area) {
    auto* mdi = qobject_cast<QMdiArea*>(area);
    if (!widget || !mdi) return;
    // Sub-windows are children of the area's viewport, so the area is the grandparent.
    if (QWidget* sub = subWindowOf(widget); sub && sub->parentWidget() && sub->parentWidget()->parentWidget() == mdi)
        return;
    QWidget* old = subWindowOf(widget);
    const bool visible = old ? !old->isHidden() : !widget->isHidden();
    const QSize size = widget->size();
    if (old) {
        // Takes the widget out first; as a child it would be deleted with the old frame.
        static_cast<QMdiSubWindow*>(old)->setWidget(nullptr);
        old->deleteLater();
    }
    // Frameless: the host places the tool window itself; the client area is the whole sub-window.
    QMdiSubWindow* sub = mdi->addSubWindow(widget, Qt::FramelessWindowHint | Qt::SubWindow);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->setContentsMargins(0, 0, 0, 0);
    sub->resize(size);
    // The frame alone carries the visibility, so the widget inside is always shown.
    widget->setVisible(true);
    sub->setVisible(visible);
}

void placeUnder(QWidget* widget, QWidget* parent) {
    if (!widget) return;
    QWidget* sub = subWindowOf(widget);
    const bool visible = sub ? !sub->isHidden() : !widget->isHidden();
    const QRect geometry = sub ? sub->geometry() : widget->geometry();
    if (sub) {
        static_cast<QMdiSubWindow*>(sub)->setWidget(nullptr);
        sub->deleteLater();
    }
    // setParent hides the widget, hence the setVisible that follows.
    widget->setParent(parent, parent ? Qt::Widget : Qt::Window);
    widget->setGeometry(geometry);
    widget->setVisible(visible);
}

}  // namespace termix::qt
