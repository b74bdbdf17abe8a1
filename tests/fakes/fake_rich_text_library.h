// Test double of the rich-text library: records what it was given, answers a configurable text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/rich_text_library.h"
#include "fakes/fake_base.h"

namespace termix::fakes {

class FakeRichTextLibrary final : public IRichTextLibrary, public FakeBase {
public:
    struct Request {
        HWND window;
        int16_t rightMargin, leftMargin;
        std::vector<ExampleEntry> examples;
        SentenceFormat8 format;
        bool firstCall;  // as it came in
    };

    // Answers result(examples) when set, otherwise "{\rtf1 N}" with N the number of examples.
    // Sets firstCall to false, as the real library does after its first call.
    std::string CreateRTFText(HWND window, int16_t rightMargin, int16_t leftMargin,
                              std::vector<ExampleEntry>& examples, SentenceFormat8& format,
                              bool& firstCall) override;

    std::function<std::string(const std::vector<ExampleEntry>&)> result;
    std::vector<Request> requests;
};

}  // namespace termix::fakes
