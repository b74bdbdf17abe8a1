// The rich-text library: CreateRTFText over the RTF writer, with the fonts fixed on the first call.
#include "rtf/rtf_library.h"

#include "base/text.h"

namespace termix::rtf {

std::string RtfLibrary::CreateRTFText(HWND, int16_t rightMargin, int16_t leftMargin,
                                           std::vector<ExampleEntry>& examples, SentenceFormat8& format,
                                           bool& firstCall) {
    if (examples.empty()) return {};
    if (firstCall || !m_fonts) {
        m_fonts = makeFontSetup(format);
        firstCall = false;
    }
    return writeExamples(*m_fonts, examples, fromUtf8(format.SeparatorChar), leftMargin, rightMargin);
}

}  // namespace termix::rtf
