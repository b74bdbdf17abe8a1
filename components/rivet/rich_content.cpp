// Rich text through termix::rtf's reader.
#include "rivet/rich_content.h"

#include "platform/qt_bridge.h"
#include "rtf/rtf_reader.h"

namespace termix::qt {

// Turns RTF into the flat text and paragraph list that the widget lays out. The reader's
// paragraphs are walked once, with position counting in the whole text and local within the
// paragraph.
RichContent readRichContent(const std::string& rtf, const QFont& base, float twipsPerPixel) {
    const rtf::Document document = rtf::readRtf(rtf);
    RichContent content;
    // A scale of zero or less would spoil the division below. At 15, an indent of 720 becomes 48
    // pixels.
    const float tpp = twipsPerPixel > 0 ? twipsPerPixel : 15.0f;
    int position = 0;
    for (std::size_t k = 0; k < document.paragraphs.size(); ++k) {
        const rtf::Paragraph& p = document.paragraphs[k];
        if (k > 0) {
            content.text += QChar(u'\n');
            // The line feed takes a position of its own: paragraphs "ab" and "cd" start at 0 and
            // 3.
            ++position;
        }
        ParagraphSource source;
        source.start = position;
        source.leftIndent = p.leftIndent / tpp;
        source.rightIndent = p.rightIndent / tpp;
        int local = 0;
        for (const rtf::Run& run : p.runs) {
            const QString piece = toQString(run.text);
            QTextCharFormat format;
            format.setFontFamilies({run.font.empty() ? base.family() : toQString(run.font)});
            // Sizes come in half points, so 24 gives 12 points.
            format.setFontPointSize(run.halfPoints / 2.0);
            format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
            format.setFontItalic(run.italic);
            source.formats.append({local, int(piece.size()), format});
            content.text += piece;
            local += int(piece.size());
        }
        source.length = local;
        position += local;
        content.paragraphs.push_back(std::move(source));
    }
    // Empty input still yields one empty paragraph.
    if (content.paragraphs.empty()) content.paragraphs.push_back({});
    return content;
}

}  // namespace termix::qt
