// PrintDocString on the printing module.
#include "print/print_library.h"

#include <cstdlib>

#include "base/failure.h"
#include "library/modules.h"
#include "platform/qt_bridge.h"
#include "platform/qt_toolkit.h"
#include "print/printer_module.h"

namespace termix::qt {

namespace {

// Sends a text to a PDF file or to the print dialog, as the environment variable TERMIX_PRINT_TO
// decides. The work is done by a Printer from the printing module, and failures it reports with
// false become Failure 482 with the reason in the message.
constexpr int32_t kPrinterError = 482;

[[noreturn]] void printerError(const QString& reason) {
    throw Failure(kPrinterError, u"Printer error: " + fromQString(reason));
}

const Printer& printer() {
    std::string why;
    const Printer* opened = modules::open<Printer>(kPrintModule, kPrintModuleEntry, &why);
    if (!opened) printerError(QStringLiteral("printing is not available (%1)").arg(QString::fromStdString(why)));
    return *opened;
}

}  // namespace

void PrintLibrary::PrintDocString(HWND window, const std::string& text) {
    // The explicit length keeps text after an embedded zero byte.
    const QString body = QString::fromUtf8(text.data(), qsizetype(text.size()));
    const QString docName = QStringLiteral("Termix word list");
    QString error;
    const char* target = std::getenv("TERMIX_PRINT_TO");
    // A variable that is set but empty counts as not set.
    if (target && *target) {
        if (!printer().printToPdf(QString::fromLocal8Bit(target), docName, body, &error)) printerError(error);
        return;
    }
    // Checked before printer() is called, so without a display the module is not even asked for.
    if (!hasDisplay()) printerError(QStringLiteral("no printer can be chosen without a display"));
    QWidget* parent = widgetOfHandle(window);
    // The handle may name an inner control; window() climbs to its top-level window for the dialog
    // to stand over.
    if (!printer().printWithDialog(parent ? parent->window() : nullptr, docName, body, &error)) printerError(error);
}

}  // namespace termix::qt
