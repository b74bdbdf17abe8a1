// The learner's hand in scripted runs.
#include "learner_input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <optional>
#include <QTest>

namespace termix::host {

// An unknown word gives an empty name, for which control returns null, so the action on that panel
// reports false.
QString panelControlName(const QString& panel) {
    if (panel == QLatin1String("nav")) return QStringLiteral("rosNav");
    if (panel == QLatin1String("toolbar")) return QStringLiteral("rosToolbar");
    if (panel == QLatin1String("background")) return QStringLiteral("rosBackground");
    return {};
}

Qt::MouseButton mouseButtonOf(int code) {
    switch (code) {
    case 1: return Qt::LeftButton;
    case 2: return Qt::RightButton;
    case 4: return Qt::MiddleButton;
    default: return Qt::NoButton;
    }
}

// The root is compared first because findChild looks only at descendants. m_root is a QPointer, so
// it turns null once the tool's widget is destroyed, and each action then finds no control.
QWidget* LearnerInput::control(const QString& name) const {
    if (!m_root || name.isEmpty()) return nullptr;
    if (m_root->objectName() == name) return m_root;
    return m_root->findChild<QWidget*>(name);
}

namespace {
// Calls a learner hook when the widget has one; false when it has none.
template <typename... A>
bool invokeHook(QWidget* w, const char* hook, A... args) {
    if (!w) return false;
    const QByteArray name(hook);
    const QMetaObject* meta = w->metaObject();
    // The hook is looked up by name and parameter count before it is called, so a widget without
    // it gives a quiet false and the caller can fall back to synthetic input. The direct
    // connection runs the hook before invokeMethod returns, so its effects are in place for the
    // next step of the script.
    for (int i = 0; i < meta->methodCount(); ++i) {
        if (meta->method(i).name() == name && meta->method(i).parameterCount() == int(sizeof...(A)))
            return QMetaObject::invokeMethod(w, hook, Qt::DirectConnection, args...);
    }
    return false;
}

// Asks a widget for a rectangle through a hook taking one argument (Q_ARG needs the type's name).
template <typename Arg>
std::optional<QRect> askRectWith(QWidget* w, const char* hook, Arg&& argument) {
    QRect r;
    const QMetaObject* meta = w->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        // Only the name is compared here. When the argument type does not fit, invokeMethod fails
        // and the search goes on.
        if (meta->method(i).name() == hook &&
            QMetaObject::invokeMethod(w, hook, Qt::DirectConnection, Q_RETURN_ARG(QRect, r), argument))
            return r;
    }
    return std::nullopt;
}
std::optional<QRect> askRect(QWidget* w, const char* hook, int arg) { return askRectWith(w, hook, Q_ARG(int, arg)); }
std::optional<QRect> askRect(QWidget* w, const char* hook, const QString& arg) {
    return askRectWith(w, hook, Q_ARG(QString, arg));
}
}  // namespace

// The rectangle is in the widget's own coordinates. A default QRect is invalid, so a control that
// answers with one for an unknown link gets no input and the result is false. The pointer aims at
// the centre: x 10, y 20, width 30, height 10 gives (24, 24).
bool LearnerInput::pointAt(QWidget* widget, const QRect& rect, Pointer action, Qt::MouseButton button) {
    if (!widget || !rect.isValid()) return false;
    const QPoint at = rect.center();
    switch (action) {
    case Pointer::Enter:
        QTest::mouseMove(widget, at);
        break;
    case Pointer::Leave: {
        // Leaving needs no position, so the event goes to the widget as a whole. sendEvent
        // delivers it before returning, which is why it can live on the stack.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &leave);
        break;
    }
    case Pointer::Click:
        // The move comes first so that hover handling runs before the press, as with a real mouse.
        QTest::mouseMove(widget, at);
        QTest::mousePress(widget, button, Qt::NoModifier, at);
        QTest::mouseRelease(widget, button, Qt::NoModifier, at);
        break;
    }
    return true;
}

bool LearnerInput::clickLink(int link, int button) {
    QWidget* list = control(QStringLiteral("RivetList"));
    // The hook gets the button code as it stands. Only the synthetic click below needs it turned
    // into a Qt button.
    if (invokeHook(list, "learnerClickLink", Q_ARG(int, link), Q_ARG(int, button))) return true;
    if (!list) return false;
    const auto rect = askRect(list, "linkRect", link);
    return rect && pointAt(list, *rect, Pointer::Click, mouseButtonOf(button));
}

void LearnerInput::key(int qtKey) {
    // The learner's keys go where the focus is: a control that lost it gets none.
    QWidget* focus = QApplication::focusWidget();
    // Keys are not aimed at a named control, so a script has to bring the focus to the right
    // widget beforehand.
    if (focus) QTest::keyClick(focus, Qt::Key(qtKey));
}

std::optional<QList<int>> LearnerInput::linkIdentifiers() const {
    QWidget* list = control(QStringLiteral("RivetList"));
    // The signature must match exactly, without parameters. A list that has no links gives an
    // empty QList, which differs from nullopt.
    if (!list || list->metaObject()->indexOfMethod("linkIdentifiers()") < 0) return std::nullopt;
    QList<int> ids;
    if (!QMetaObject::invokeMethod(list, "linkIdentifiers", Qt::DirectConnection, Q_RETURN_ARG(QList<int>, ids)))
        return std::nullopt;
    return ids;
}

bool LearnerInput::enterLink(int link) {
    QWidget* list = control(QStringLiteral("RivetList"));
    if (invokeHook(list, "learnerEnterLink", Q_ARG(int, link))) return true;
    if (!list) return false;
    const auto rect = askRect(list, "linkRect", link);
    return rect && pointAt(list, *rect, Pointer::Enter, Qt::NoButton);
}

bool LearnerInput::leaveLink(int link) {
    QWidget* list = control(QStringLiteral("RivetList"));
    if (invokeHook(list, "learnerLeaveLink", Q_ARG(int, link))) return true;
    if (!list) return false;
    // The rectangle only shows that the list can place the link. The Leave event itself goes to
    // the whole list and does not say which link was left.
    const auto rect = askRect(list, "linkRect", link);
    return rect && pointAt(list, *rect, Pointer::Leave, Qt::NoButton);
}

// Tries the hook, then buttonRect, then a child widget named by the button. The first that exists
// decides: an invalid rectangle from buttonRect gives false and the child is not tried. True means
// that the panel could be driven, not that a button reacted.
bool LearnerInput::panelAction(const QString& panel, const QString& button, const char* hook, Pointer action) {
    QWidget* rose = control(panelControlName(panel));
    if (!rose) return false;
    if (invokeHook(rose, hook, Q_ARG(QString, button))) return true;
    if (const auto rect = askRect(rose, "buttonRect", button)) return pointAt(rose, *rect, action, Qt::LeftButton);
    if (auto* child = rose->findChild<QWidget*>(button)) {
        // A disabled button takes no input, as on the screen.
        if (!child->isEnabled()) return true;
        // The child's own rect starts at (0, 0), which fits because the events are sent to the
        // child and not to the panel.
        return pointAt(child, child->rect(), action, Qt::LeftButton);
    }
    return true;  // no such button: the press raises nothing
}

bool LearnerInput::press(const QString& panel, const QString& button) {
    return panelAction(panel, button, "learnerPress", Pointer::Click);
}
// Without a hook, focus is a mouse move onto the button and unfocus a Leave event. Keyboard focus
// is not set.
bool LearnerInput::focus(const QString& panel, const QString& button) {
    return panelAction(panel, button, "learnerFocus", Pointer::Enter);
}
bool LearnerInput::unfocus(const QString& panel, const QString& button) {
    return panelAction(panel, button, "learnerUnfocus", Pointer::Leave);
}

bool LearnerInput::speechSwitch(const QString& which, bool on) {
    QWidget* panel = control(QStringLiteral("Sr_VisInterface"));
    if (!panel) return false;
    if (invokeHook(panel, "learnerSwitch", Q_ARG(QString, which), Q_ARG(bool, on))) return true;
    auto* button = panel->findChild<QAbstractButton*>(which);
    if (!button || !button->isEnabled() || !button->isVisible()) return true;  // not offered: nothing
    // A checkable button is clicked only when its state differs from the one wanted, so asking for
    // "mic" on twice leaves it on. A button that is not checkable has no state to compare and is
    // clicked each time.
    if (!button->isCheckable() || button->isChecked() != on) button->click();
    return true;
}

bool LearnerInput::playback() {
    QWidget* panel = control(QStringLiteral("Sr_VisInterface"));
    if (!panel) return false;
    // The hook takes no arguments, so only a learnerPlayback without parameters matches.
    if (invokeHook(panel, "learnerPlayback")) return true;
    auto* button = panel->findChild<QAbstractButton*>(QStringLiteral("playback"));
    if (button && button->isEnabled()) button->click();
    return true;
}

}  // namespace termix::host
