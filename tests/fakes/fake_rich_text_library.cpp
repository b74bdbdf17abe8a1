// Test double of the rich-text library.
#include "fakes/fake_rich_text_library.h"

namespace termix::fakes {

// Records each request, then answers with the test's own function or a minimal text that carries
// the example count, "{\rtf1 2}" for two examples.
std::string FakeRichTextLibrary::CreateRTFText(HWND window, int16_t rightMargin, int16_t leftMargin,
                                               std::vector<ExampleEntry>& examples, SentenceFormat8& format,
                                               bool& firstCall) {
    hit("CreateRTFText");
    // Stored before firstCall is cleared, to keep the incoming value.
    requests.push_back({window, rightMargin, leftMargin, examples, format, firstCall});
    firstCall = false;
    if (result) return result(examples);
    return "{\\rtf1 " + std::to_string(examples.size()) + "}";
}

}  // namespace termix::fakes
