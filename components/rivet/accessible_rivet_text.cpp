// The accessible interface of the hyperlinked text.
#include "rivet/accessible_rivet_text.h"

#include <QAccessibleWidget>

#include "rivet/rivet_text_widget.h"

namespace termix::qt {

namespace {
// Lets assistive technology read the hyperlinked text as a document. Qt asks the factory below for
// an interface, which then fetches text and link from the widget on each query, so nothing here
// can go stale.
class AccessibleRivetText final : public QAccessibleWidget {
public:
    explicit AccessibleRivetText(QWidget* w) : QAccessibleWidget(w, QAccessible::Document) {}
    QString text(QAccessible::Text t) const override {
        // The cast relies on factory, which creates this type for RivetTextWidget objects.
        auto* view = static_cast<RivetTextWidget*>(widget());
        if (t == QAccessible::Value) return view->text();
        if (t == QAccessible::Description) {
            const auto link = view->activeLink();
            return link ? view->rangeText({link->start, link->end}) : QString();
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    // Must match the class name with its namespaces; renaming the widget without this string would
    // turn the interface off silently.
    if (className == QLatin1String("termix::qt::RivetTextWidget") && object && object->isWidgetType())
        return new AccessibleRivetText(static_cast<QWidget*>(object));
    return nullptr;
}
}  // namespace

void installRivetTextAccessibility() {
    // Each control's constructor comes here, but the static initialiser runs on the first call
    // only.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

}  // namespace termix::qt
