// Rich text for the control: the RTF reader's paragraphs as laid-out paragraphs with fonts and indents.
#pragma once

#include <QFont>
#include <QString>
#include <string>
#include <vector>

#include "rivet/text_layout.h"

namespace termix::qt {

struct RichContent {
    QString text;  // the paragraphs joined by line feeds
    std::vector<ParagraphSource> paragraphs;
};

// twipsPerPixel converts the paragraph indents; runs without a face take base's.
RichContent readRichContent(const std::string& rtf, const QFont& base, float twipsPerPixel);

}  // namespace termix::qt
