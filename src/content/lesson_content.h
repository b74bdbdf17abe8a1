// The tool object as the lesson content procedures see it: the values the settings give them, the
// procedures themselves, and the few calls they make back into the tool. The tool object provides
// the calls; content never needs the whole tool or its window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/sentence_format8.h"
#include "controls/rich_text_library.h"
#include "controls/rivet_text.h"
#include "host/collection.h"

namespace termix {

class LessonContent {
public:
    bool ParseRules(IStringCollection& rules);
    void AppendItemText(const std::u16string& text, int32_t& counter, int16_t& itemIndex);
    std::u16string ConvertExample(const std::u16string& text);

    // ReportError(this, code, text) on the manager; a failing status throws.
    virtual void ReportError(int32_t code, const std::u16string& text) = 0;
    // LaunchTool on the manager; an omitted argument when arg is null. A failing status throws.
    virtual void LaunchTool(const std::u16string& name, int32_t action, const std::u16string* arg) = 0;
    // The window's item list and sentence pane, the window loaded first; Failure(91) when the
    // window or the control is missing.
    virtual IRivetText& ItemListPane() = 0;
    virtual IRivetText& SentencePane() = 0;

    std::u16string CtSymbol;
    std::u16string SentSearchChar1;
    std::u16string SentSearchChar2;
    std::u16string SentReplaceChar1;
    std::u16string SentReplaceChar2;
    SentenceFormatRecord SentenceFormat;
    std::vector<ExampleEntry> ExampleList;

protected:
    virtual ~LessonContent() = default;
};

}  // namespace termix
