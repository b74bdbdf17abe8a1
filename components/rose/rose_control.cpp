// RoseControl: the script-driven button panel behind IRose.
#include "rose/rose_control.h"

#include <QDir>
#include <QHash>

#include "base/failure.h"
#include "files/file_limits.h"
#include "files/lesson_file.h"
#include "platform/event_guard.h"
#include "platform/picture_files.h"
#include "platform/qt_bridge.h"
#include "rose/label_fonts.h"
#include "rose/ole_color.h"

namespace termix::qt {

// Connects the IRose interface to a RosePanel widget: scripts, definitions and settings go down to
// the panel, and presses and hot changes come back up to the bound event handlers. Script and
// definition input is parsed into ButtonSpec values, given looks by looksFor and handed to the
// panel's current form. The script folder must be set before buttons are loaded or defined, since
// pictures are resolved against it at that moment. Problems with pictures or script lines are
// collected by report instead of stopping the load.
RoseControl::RoseControl(QWidget* parent, const std::u16string& name) {
    auto* panel = new RosePanel(parent);
    panel->setObjectName(toQString(name));
    m_panel = panel;
    attach(panel, registerWindow(panel, u"Rose"));
    panel->show();  // visible by default, like every control on a form, even on a shown form
    // Handlers are copied before the call: a handler may rebind the events or destroy this control.
    panel->onPress = [this](RoseButton& b) {
        const auto handler = m_events.ButtonPress;
        qt::deliver("termix", "ButtonPress", handler, fromQString(b.name()), fromQString(b.indexText()));
    };
    panel->onHot = [this](RoseButton& b, bool hot) {
        const auto handler = hot ? m_events.ButtonGotFocus : m_events.ButtonLostFocus;
        qt::deliver("termix", hot ? "ButtonGotFocus" : "ButtonLostFocus", handler, fromQString(b.name()),
                    fromQString(b.indexText()));
    };
}

RoseControl::~RoseControl() {
    // The pointer is already null if the parent widget destroyed the panel first.
    if (!m_panel) return;
    m_panel->hide();
    // Both callbacks capture this, and the panel outlives the control until its deferred deletion
    // runs, so they must be cleared here.
    m_panel->onPress = nullptr;
    m_panel->onHot = nullptr;
    m_panel->deleteLater();  // the panel may be inside one of its own events
}

void RoseControl::bindEvents(RoseEvents events) { m_events = std::move(events); }

void RoseControl::setScriptFolder(const std::u16string& folder) { m_scriptFolder = toQString(folder); }

// Copies the current tip style, lets the caller change one part and sets the whole style again, so
// the other settings are kept. Does nothing once the panel is gone.
void RoseControl::editTip(const std::function<void(TipStyle&)>& change) {
    if (!m_panel) return;
    TipStyle style = m_panel->tip().style();
    change(style);
    m_panel->tip().setStyle(style);
}

void RoseControl::setShowToolTip(bool v) {
    editTip([v](TipStyle& s) { s.enabled = v; });
    // Switching tips off also hides one that is showing, not just later ones.
    if (!v && m_panel) m_panel->tip().hideTip();
}

void RoseControl::SetBackdrop(Picture picture, int16_t, int16_t, int16_t left, int16_t top, int16_t) {
    // The picture area's size adds nothing: the window picture is drawn unscaled from its corner.
    if (m_panel) m_panel->setBackdrop(imageOf(picture), QPoint(left, top));
}

// Adds to the list and logs the problem. Only LoadScript empties the list, so problems from
// definitions and picture files pile up until the next script.
void RoseControl::report(const QString& problem) {
    m_lastErrors << problem;
    qWarning("termix panel %s: %s", m_panel ? qUtf8Printable(m_panel->objectName()) : "", qUtf8Printable(problem));
}

// Gives looks in every case: if the picture is refused or unreadable, the problem is reported and
// a button drawn with the caption takes its place. The containment check matters for definitions,
// because parseButtonDefinition does not make it.
ButtonLooks RoseControl::looksFor(const QString& picture, const QString& caption, const QString& where) {
    const QFont font = m_panel ? m_panel->font() : QFont();
    if (!isContainedPath(picture)) {
        report(QStringLiteral("%1: the picture '%2' lies outside the script folder").arg(where, picture));
        return drawnLooks(caption, font);
    }
    const QString path = QDir(m_scriptFolder).filePath(picture);
    ButtonLooks looks = looksFromPicture(path);
    if (looks.normal.isNull()) {
        report(QStringLiteral("%1: the picture %2 cannot be read").arg(where, path));
        return drawnLooks(caption, font);
    }
    return looks;
}

// Replaces the buttons of the panel's current form with those of a script. An unreadable file
// throws before any button is touched, so the old set stays. Lines with errors are reported and
// the remaining buttons are still loaded.
void RoseControl::LoadScript(const std::u16string& path) {
    const QString file = toQString(path);
    QString why;
    const auto bytes = files::readLessonFile(file, files::FileKind::Text, &why);
    if (!bytes) {
        m_lastErrors.clear();
        // A missing file is signalled by the exception alone; other read failures also leave their
        // reason in the error list.
        if (why != QLatin1String("not found")) report(QStringLiteral("%1: %2").arg(file, why));
        throw Failure(err::kFileNotFound);
    }
    const ScriptResult result = parsePanelScript(QString::fromUtf8(*bytes), file);
    m_lastErrors.clear();
    for (const QString& e : result.errors) report(e);
    if (!m_panel) return;
    // Clears only the current form's buttons; those of other forms and the labels stay.
    m_panel->clearButtons();
    // Buttons sharing a picture share its looks (a pixmap copy shares its pixels); looks drawn for a
    // missing picture carry their own caption and are never shared.
    QHash<QString, ButtonLooks> looksOf;
    std::size_t added = 0;
    for (const ButtonSpec& buttonSpec : result.buttons) {
        const QString where = QStringLiteral("%1:%2").arg(file).arg(buttonSpec.line);
        // Counts before comparing, so exactly kMaxPanelButtons are added and the next one triggers
        // the report and ends the loop.
        if (++added > files::kMaxPanelButtons) {
            report(QStringLiteral("%1: more than %2 buttons, the rest are left out").arg(where).arg(files::kMaxPanelButtons));
            break;
        }
        const auto known = looksOf.constFind(buttonSpec.picture);
        const ButtonLooks looks =
            known != looksOf.cend() ? *known : looksFor(buttonSpec.picture, buttonSpec.name, where);
        // An empty plainCaption marks looks that came from a picture file, the only ones that may
        // be stored for reuse.
        if (known == looksOf.cend() && looks.plainCaption.isEmpty()) looksOf.insert(buttonSpec.picture, looks);
        m_panel->addButton(buttonSpec, looks);
    }
    // Must follow the loop, since fitting needs the positions of all neighbours and the size of a
    // loaded picture.
    m_panel->fitPlainButtons();
    m_panel->update();
}

RoseButton* RoseControl::buttonWidget(const std::u16string& name) const {
    return m_panel ? m_panel->button(toQString(name)) : nullptr;
}

// An unknown name is ignored. With redraw the button is painted before the call returns, instead
// of waiting for the next paint event.
void RoseControl::SetButtonState(const std::u16string& name, int16_t state, bool redraw) {
    RoseButton* b = buttonWidget(name);
    if (!b) return;
    b->setState(state);
    if (redraw) b->repaint();
}

int16_t RoseControl::GetButtonState(const std::u16string& name) {
    const RoseButton* b = buttonWidget(name);
    // An unknown button reads as 1, the disabled state, in line with IsButtonEnabled returning
    // false.
    return b ? b->state() : int16_t{1};
}

bool RoseControl::IsButtonEnabled(const std::u16string& name) {
    const RoseButton* b = buttonWidget(name);
    return b && b->isUsable();
}

void RoseControl::setPictureFile(const std::u16string& path) {
    if (!m_panel) return;
    const QImage image = readPictureFile(toQString(path)).image;
    if (image.isNull()) report(QStringLiteral("the picture %1 cannot be read").arg(toQString(path)));
    // An unreadable picture is reported but still passed on as a null image, which removes the
    // previous picture and lets the backdrop show again.
    m_panel->setPicture(image);
}

void RoseControl::LoadForm(const std::u16string& formName) {
    if (m_panel) m_panel->loadForm(toQString(formName));
}

void RoseControl::ShowForm(const std::u16string& formName) {
    if (m_panel) m_panel->showForm(toQString(formName));
}

void RoseControl::Refresh() {
    if (m_panel) m_panel->update();
}

void RoseControl::setToolTipFontSize(const std::u16string& size) {
    bool ok = false;
    const double points = toQString(size).trimmed().toDouble(&ok);
    // Sizes outside 1 to 200 or not numeric leave the style unchanged. Fractions round to the
    // nearest point: 9.5 becomes 10 and 9.4 becomes 9.
    if (ok && points >= 1 && points <= 200) editTip([points](TipStyle& s) { s.pointSize = int(points + 0.5); });
}

void RoseControl::setToolTipForeColor(OLE_COLOR c) { editTip([c](TipStyle& s) { s.fore = colorOf(c); }); }
void RoseControl::setToolTipShadowColor(OLE_COLOR c) { editTip([c](TipStyle& s) { s.shadow = colorOf(c); }); }
void RoseControl::setToolTipBackColor(OLE_COLOR c) { editTip([c](TipStyle& s) { s.back = colorOf(c); }); }
// Negative times are raised to 0.
void RoseControl::setToolTipTime(int16_t t) { editTip([t](TipStyle& s) { s.timeMs = std::max<int>(0, t); }); }

void RoseControl::DefineButton(const std::u16string& name, const std::u16string& definition) {
    if (!m_panel) return;
    const QString buttonName = toQString(name);
    QString why;
    ButtonSpec fallback;
    fallback.name = buttonName;
    // A definition that cannot be parsed still gives an enabled button with the right name at 0,
    // 0, so later calls by that name find it.
    const ButtonSpec buttonSpec = parseButtonDefinition(buttonName, toQString(definition), &why).value_or(fallback);
    // Checked apart from the result, because the parser also leaves a reason when it returns a
    // usable button.
    if (!why.isEmpty()) report(buttonName + QStringLiteral(": ") + why);
    // The panel has a button of every defined name, drawn plainly when its picture is missing.
    const ButtonLooks looks = buttonSpec.picture.isEmpty() ? drawnLooks(buttonName, m_panel->font())
                                                     : looksFor(buttonSpec.picture, buttonName, buttonName);
    m_panel->addButton(buttonSpec, looks);
    // Runs after each definition, since a new button may be the neighbour an earlier plain one has
    // to stop short of.
    m_panel->fitPlainButtons();
}

void RoseControl::SetButtonToolTip(const std::u16string& name, const std::u16string& text) {
    if (RoseButton* b = buttonWidget(name)) b->setToolTipText(toQString(text));
}

// This and the next four setters only store values for later AddLabel calls; labels already on the
// panel keep their looks.
void RoseControl::setLabelFont(int16_t fontNumber) { m_labelFont = fontNumber; }
void RoseControl::setLabelFontSize(int16_t size) { m_labelSize = size; }
void RoseControl::setLabelBold(bool v) { m_labelBold = v; }
void RoseControl::setLabelItalic(bool v) { m_labelItalic = v; }
void RoseControl::setForeColor(OLE_COLOR c) { m_foreColor = c; }

void RoseControl::AddLabel(int32_t left, int32_t top, const std::u16string& text) {
    if (!m_panel) return;
    // The font and colour are worked out now and stored with the label, which freezes the current
    // settings into it.
    m_panel->addLabel({QPoint(left, top), toQString(text), labelFont(m_labelFont, m_labelSize, m_labelBold, m_labelItalic),
                       colorOf(m_foreColor)});
}

}  // namespace termix::qt
