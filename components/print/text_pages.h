// Laying plain text out on pages: margins, a readable font, wrapping and page breaks.
#pragma once

#include <QFont>
#include <QPagedPaintDevice>
#include <QString>

namespace termix::qt {

// Prints text on the device, starting new pages as it fills them; the device's page margins
// are kept. Returns the number of pages printed.
int printTextPages(QPagedPaintDevice& device, const QString& text, const QFont& font);

}  // namespace termix::qt
