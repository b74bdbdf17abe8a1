// The rich text of the examples gathered so far, from the rich-text library.
#include "content/example_rtf.h"

#include "base/failure.h"
#include "content/sentence_format8.h"
#include "controls/services.h"

namespace termix {

// Hands the tool's examples, the sentence pane's window and margins, and an 8-bit copy of
// SentenceFormat to the rich-text library, and returns its text.
std::string createExampleRtf(LessonContent& tool, bool& rtfFirstCall) {
    IRichTextLibrary* library = services().richText;
    // Tested before SentencePane(), so a missing library fails before the window is loaded.
    if (!library) throw Failure(err::kObjectNotSet);
    IRivetText& pane = tool.SentencePane();
    const HWND window = pane.hWnd();
    const int16_t rightMargin = pane.RightMargin();
    const int16_t leftMargin = pane.LeftMargin();
    SentenceFormat8 format = toSentenceFormat8(tool.SentenceFormat);
    std::string rtf = library->CreateRTFText(window, rightMargin, leftMargin, tool.ExampleList, format, rtfFirstCall);
    // Skipped when CreateRTFText throws, which leaves tool.SentenceFormat as it was.
    fromSentenceFormat8(format, tool.SentenceFormat);
    return rtf;
}

}  // namespace termix
