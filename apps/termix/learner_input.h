// The learner's hand in scripted runs: finds the tool's control widgets by their control names and
// drives them as a learner would, through the controls' learner hooks or with synthetic input.
//
// What a control widget may offer (looked up at run time, first match wins):
//   item list "RivetList":   learnerClickLink(int link, int button), learnerEnterLink(int),
//                            learnerLeaveLink(int); or linkRect(int link) -> QRect for synthetic input
//   panels "rosNav", "rosToolbar", "rosBackground":
//                            learnerPress(QString), learnerFocus(QString), learnerUnfocus(QString);
//                            or buttonRect(QString) -> QRect; or a child widget named by the button
//   speech panel "Sr_VisInterface":
//                            learnerSwitch(QString which, bool on) with which "practice", "mic",
//                            "recognition", and learnerPlayback(); or child buttons of those names
#pragma once

#include <QPointer>
#include <QList>
#include <QRect>
#include <optional>
#include <QString>
#include <QWidget>

namespace termix::host {

class LearnerInput {
public:
    explicit LearnerInput(QWidget* root) : m_root(root) {}

    // Each returns false when the control or the means to drive it is not there.
    bool clickLink(int link, int button);
    bool enterLink(int link);
    bool leaveLink(int link);
    // panel: "nav", "toolbar" or "background".
    bool press(const QString& panel, const QString& button);
    bool focus(const QString& panel, const QString& button);
    bool unfocus(const QString& panel, const QString& button);
    // which: "practice", "mic", "recognition".
    bool speechSwitch(const QString& which, bool on);
    bool playback();
    // A key pressed and released where the keyboard focus is (nowhere when no widget has it).
    void key(int qtKey);
    // The item list's link identifiers; nullopt when there is no list or it cannot say.
    std::optional<QList<int>> linkIdentifiers() const;

    // The control widget of a control name; null when there is none.
    QWidget* control(const QString& name) const;

private:
    enum class Pointer { Click, Enter, Leave };
    bool pointAt(QWidget* widget, const QRect& rect, Pointer action, Qt::MouseButton button);
    bool panelAction(const QString& panel, const QString& button, const char* hook, Pointer action);

    QPointer<QWidget> m_root;
};

// The control name of a script panel word ("nav" -> "rosNav"); empty for an unknown word.
QString panelControlName(const QString& panel);
// The Qt mouse button of a button code (1 left, 2 right, 4 middle); NoButton for others.
Qt::MouseButton mouseButtonOf(int code);

}  // namespace termix::host
