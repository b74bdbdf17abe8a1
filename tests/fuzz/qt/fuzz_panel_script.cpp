// Fuzzes the button panel's script language: arbitrary script text and button definitions.
#include <QDir>
#include <QSet>

#include "../fuzz_common.h"
#include "rose/panel_script.h"

using namespace termix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const qt::ScriptResult r = qt::parsePanelScript(text, QStringLiteral("nav.txt"));

    if (fuzz::showing()) {
        std::fprintf(stderr, "show: %d buttons\n", int(r.buttons.size()));
        for (const QString& e : r.errors) std::fprintf(stderr, "show: %s\n", qPrintable(e));
    }
    // Every line is either a button, an error, or blank/comment; errors name the file and a line.
    const qsizetype lines = text.split(u'\n').size();
    if (qsizetype(r.buttons.size()) + r.errors.size() > lines) fuzz::fail("more results than lines");
    QSet<QString> names;
    for (const auto& b : r.buttons) {
        if (b.name.isEmpty() || b.picture.isEmpty()) fuzz::fail("button without name or picture");
        if (!qt::isContainedPath(b.picture)) fuzz::fail("picture outside the folder");
        if (b.line < 1 || b.line > lines) fuzz::fail("button line");
        if (names.contains(b.name)) fuzz::fail("button defined twice");
        names.insert(b.name);
    }
    for (const QString& e : r.errors)
        if (!e.startsWith(QStringLiteral("nav.txt:"))) fuzz::fail("error without its file", e.toStdString());

    // The same text as a "109,picture,left,top" definition of one button.
    QString why;
    const auto buttonSpec = qt::parseButtonDefinition(QStringLiteral("Next"), text, &why);
    if (!buttonSpec && why.isEmpty()) fuzz::fail("definition refused without a reason");
    return 0;
}
