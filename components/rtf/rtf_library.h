// The rich-text library: CreateRTFText over the RTF writer, with the fonts fixed on the first call.
#pragma once

#include <optional>

#include "controls/rich_text_library.h"
#include "rtf/rtf_writer.h"

namespace termix::rtf {

// With firstCall True the fonts (faces, sizes) are taken from the format, kept, and firstCall
// becomes False; with it False the kept fonts are used again (taken from the format when none are
// kept yet). The separator and the margins are read on every call. The window is not used and
// the format is left as it came. No examples give "" and leave firstCall alone.
class RtfLibrary final : public IRichTextLibrary {
public:
    std::string CreateRTFText(HWND window, int16_t rightMargin, int16_t leftMargin,
                              std::vector<ExampleEntry>& examples, SentenceFormat8& format,
                              bool& firstCall) override;

private:
    std::optional<FontSetup> m_fonts;
};

}  // namespace termix::rtf
