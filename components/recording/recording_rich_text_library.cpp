// Recording decorator of the rich-text library.
#include "recording/recording_rich_text_library.h"

namespace termix::recording {

// Logs a conversion to rich text as one library call, with a summary of its input and the text
// returned.
std::string RecordingRichTextLibrary::CreateRTFText(HWND window, int16_t rightMargin, int16_t leftMargin,
                                                    std::vector<ExampleEntry>& examples, SentenceFormat8& format,
                                                    bool& firstCall) {
    const int64_t count = static_cast<int64_t>(examples.size());
    // Read before the inner call, which may change firstCall and examples: three examples and true
    // are logged as 3 and true regardless.
    const bool firstIn = firstCall;
    return m_rec.lib(
        "CreateRTFText",
        [&] { return m_inner.CreateRTFText(window, rightMargin, leftMargin, examples, format, firstCall); }, window,
        rightMargin, leftMargin, count, firstIn);
}

}  // namespace termix::recording
