// Printing on Qt Print Support behind one interface. It lives in a module of its own,
// libtermix-print.so, opened at the first print, so that start-up never loads Qt Print Support.
#pragma once

#include <QString>

class QWidget;

namespace termix::qt {

class Printer {
public:
    Printer() = default;
    virtual ~Printer() = default;
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // Prints text into the PDF file named docName; false with the reason in *error.
    virtual bool printToPdf(const QString& file, const QString& docName, const QString& text, QString* error) const = 0;
    // Asks with the print dialog (over parent, which may be null) and prints; a cancelled dialog
    // prints nothing and is no failure. False with the reason in *error.
    virtual bool printWithDialog(QWidget* parent, const QString& docName, const QString& text, QString* error) const = 0;
};

inline constexpr const char* kPrintModule = "libtermix-print.so";
inline constexpr const char* kPrintModuleEntry = "termix_printer";

}  // namespace termix::qt
