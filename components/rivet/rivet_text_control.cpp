// The IRivetText members over the widget.
#include "rivet/rivet_text_control.h"

#include <cmath>

#include "base/failure.h"
#include "platform/ole_colour.h"
#include "platform/place_control.h"
#include "platform/qt_bridge.h"
#include "platform/qt_font.h"
#include "platform/twips.h"
#include "platform/window_registry.h"
#include "rivet/accessible_rivet_text.h"
#include "rivet/create_rivet_text.h"
#include "rivet/rich_content.h"

namespace termix::qt {

namespace {
// The designed look of both text panes.
QFont designFont() {
    QFont f(QStringLiteral("MS Sans Serif"));
    // Guides Qt to another sans-serif face where the named one is not installed.
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(12);
    f.setBold(true);
    return f;
}
}  // namespace

// Creates the widget as a child of parent, so Qt deletes it with the parent, possibly before this
// object. That is why the members below test view() first and fall back to a neutral result or do
// nothing.
RivetTextControl::RivetTextControl(QWidget* parent, const std::u16string& name, const Place& place) {
    installRivetTextAccessibility();
    auto* view = new RivetTextWidget(parent);
    view->setObjectName(toQString(name));
    view->setAccessibleName(toQString(name));
    view->setTextFont(designFont());
    placeControl(view, place);
    attach(view, WindowRegistry::instance().add(view, u"RivetText"));
}

RivetTextControl::~RivetTextControl() {
    // The widget can outlive this object; dropping the handlers stops it from calling into a
    // program that has let go of the control.
    if (RivetTextWidget* v = view()) v->bindEvents({});
}

void RivetTextControl::bindEvents(RivetTextEvents events) {
    if (RivetTextWidget* v = view()) v->bindEvents(std::move(events));
}

std::u16string RivetTextControl::Text() const { return view() ? fromQString(view()->text()) : std::u16string(); }

void RivetTextControl::setText(const std::u16string& text) {
    if (RivetTextWidget* v = view()) v->setPlainText(toQString(text));
}

void RivetTextControl::AddLink(int32_t start, int32_t end, int16_t kind, int32_t identifier) {
    RivetTextWidget* v = view();
    if (!v) return;
    const auto size = int32_t(v->text().size());
    // An empty link (end one before start) is accepted and kept nowhere: it covers no character, so
    // it is never hit or drawn.
    if (end == start - 1 && start >= 0 && start <= size) return;
    // As end is inclusive, it must stay below the size. For "hello", 0..4 is accepted and 0..5
    // throws.
    if (start < 0 || end < start || end >= size) throw Failure(err::kInvalidCall);
    // Link has identifier before kind, the reverse of this method's parameters.
    v->addLink({start, end, identifier, kind});
}

void RivetTextControl::setLinkSwitch1(int16_t v) {
    if (view()) view()->setSwitch(1, v);
}
void RivetTextControl::setLinkSwitch2(int16_t v) {
    if (view()) view()->setSwitch(2, v);
}
void RivetTextControl::setLinkSwitch3(int16_t v) {
    if (view()) view()->setSwitch(3, v);
}

// Uses the stored position against the current layout, so the answer can change when the text
// does.
int32_t RivetTextControl::CharLine() const { return view() ? view()->lineOfPosition(m_charPosition) : 0; }

void RivetTextControl::HighlightRange(int32_t start, int32_t end) {
    if (view()) view()->highlightRange({start, end});
}
void RivetTextControl::ClearHighlight() {
    if (view()) view()->clearHighlight();
}
void RivetTextControl::ResetRange(int32_t start, int32_t end) {
    if (view()) view()->resetRange({start, end});
}
std::u16string RivetTextControl::RangeText(int32_t start, int32_t end) const {
    return view() ? fromQString(view()->rangeText({start, end})) : std::u16string();
}
void RivetTextControl::ScrollLines(int16_t n) {
    // Relative to the present top line; a negative n moves towards the start.
    if (view()) view()->setTopLine(view()->topLine() + n);
}
void RivetTextControl::setViewPosition(int32_t position) {
    // Negative positions count as 0; the upper end is passed on unchecked.
    if (view()) view()->showPosition(std::max(0, position));
}
int32_t RivetTextControl::TopLine() const { return view() ? view()->topLine() : 0; }
void RivetTextControl::ClearText() { setText(std::u16string()); }

void RivetTextControl::setRichText(const std::string& rtf) {
    RivetTextWidget* v = view();
    if (!v) return;
    // The widget's font at this moment supplies the face for runs that name none. The scale turns
    // the paragraph indents from twips into pixels.
    RichContent content = readRichContent(rtf, v->font(), twipsPerPixelX());
    // Text and paragraphs belong together, since the paragraph starts index into this very text.
    v->setRichContent(content.text, std::move(content.paragraphs));
}

void RivetTextControl::applyMargins() {
    // The fields hold twips and the widget wants pixels, in the order left, top, right, bottom. At
    // 15 twips per pixel, 240 becomes 16. All four are sent again whenever one changes.
    if (RivetTextWidget* v = view())
        v->setMarginsPx({twipsToPixelsX(m_left), twipsToPixelsY(m_top), twipsToPixelsX(m_right), twipsToPixelsY(m_bottom)});
}

void RivetTextControl::setLeftMargin(int16_t v) {
    // Stored before applyMargins, which reads the fields and not the argument.
    m_left = v;
    applyMargins();
}
void RivetTextControl::setTopMargin(int16_t v) {
    m_top = v;
    applyMargins();
}
void RivetTextControl::setRightMargin(int16_t v) {
    m_right = v;
    applyMargins();
}
void RivetTextControl::setBottomMargin(int16_t v) {
    m_bottom = v;
    applyMargins();
}

bool RivetTextControl::HasVScrollBar() const { return m_hasScrollBar; }
void RivetTextControl::setHasVScrollBar(bool v) {
    // Kept here so that the getter can answer without a widget.
    m_hasScrollBar = v;
    if (view()) view()->setScrollBarShown(v);
}

int16_t RivetTextControl::ScrollBarWidth() const {
    // Without a widget a width of 16 pixels is assumed. The result is in twips, rounded to the
    // nearest: 16 pixels at 15 twips each give 240.
    const int pixels = view() ? view()->scrollBarExtent() : 16;
    return static_cast<int16_t>(std::lround(pixels * twipsPerPixelX()));
}

void RivetTextControl::setFont(Font font) {
    m_font = std::move(font);
    // A null font is stored, but the widget keeps the one it had.
    if (m_font && view()) view()->setTextFont(toQFont(*m_font));
}

void RivetTextControl::setHiliteColor(OLE_COLOR colour) {
    if (view()) view()->setHiliteColour(toQColor(colour));
}

void RivetTextControl::setBackPicture(Picture picture) {
    // The member is set first because imageOf gets a raw pointer from it, and it goes on holding
    // the picture afterwards.
    m_backPicture = std::move(picture);
    if (view()) view()->setBackImage(imageOf(m_backPicture.get()));
}

std::unique_ptr<IRivetText> createRivetText(QWidget* parent, const std::u16string& name, const Place& place) {
    // The caller owns the returned control, while the widget belongs to its Qt parent.
    return std::make_unique<RivetTextControl>(parent, name, place);
}

}  // namespace termix::qt
