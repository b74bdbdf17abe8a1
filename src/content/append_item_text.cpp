// AppendItemText: one item's text into the list text, cut into word and separator links.
#include "base/failure.h"
#include "base/narrow.h"
#include "base/text.h"
#include "content/lesson_content.h"
#include "content/mod_termix.h"
#include "content/text_runs.h"
#include "host/report_codes.h"

namespace termix {

namespace {

constexpr std::u16string_view kTipMarker = u"[CT";
constexpr std::u16string_view kLineBreaks = u"\r\n\r\n";

// The marker in any letter case; its '[' has none, so only those places are compared.
std::size_t findTipMarker(std::u16string_view text) {
    for (std::size_t p = text.find(u'['); p != std::u16string_view::npos; p = text.find(u'[', p + 1))
        if (equalsIgnoreCase(text.substr(p, kTipMarker.size()), kTipMarker)) return p;
    return std::u16string_view::npos;
}

void advance(int32_t& counter, std::size_t by) { counter = toInt32(int64_t{counter} + static_cast<int64_t>(by)); }

// Narrows first, so a link that does not fit leaves neither text nor a half-made entry behind.
void appendLink(modTermixState& m, int32_t start, int64_t end, int16_t itemIndex, bool isWord) {
    const ListLink link{toInt16(start), toInt16(end), itemIndex, isWord};
    m.LinkCount = toInt32(int64_t{m.LinkCount} + 1);
    m.LinkList.append(link);
}

}  // namespace

void LessonContent::AppendItemText(const std::u16string& text, int32_t& counter, int16_t& itemIndex) {
    try {
        modTermixState& m = modTermix();
        StudyItem& item = itemAt(itemIndex);

        std::u16string_view shown = text;
        std::u16string tip;
        const std::size_t marker = findTipMarker(text);
        const bool hasTip = marker != std::u16string::npos;
        if (hasTip) {
            const std::size_t close = text.find(u']', marker);
            if (close == std::u16string::npos) throw Failure(err::kInvalidCall);
            tip = text.substr(marker + kTipMarker.size(), close - marker - kTipMarker.size());
            item.CultureTip = tip;
            shown = shown.substr(0, marker);
        }

        const std::u16string s = trimSpaces(shown);
        const std::vector<TextRun> runs = cutRuns(s);
        if (!runs.empty() && !runs.front().isWord) appendLink(m, counter, int64_t{counter} - 1, itemIndex, true);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const TextRun& run = runs[i];
            const bool endsText = i + 1 == runs.size();
            if (run.isWord || !endsText)
                appendLink(m, counter, int64_t{counter} + static_cast<int64_t>(run.length) - 1, itemIndex, run.isWord);
            m.ListText.append(s, run.start, run.length);
            advance(counter, run.length);
        }
        item.TextEnd = toInt16(int64_t{counter} - 1);

        if (hasTip) {
            m.ListText += u' ';
            m.ListText += CtSymbol;
            m.ListText += tip;
            // The symbol's real length, so that later links stay on their words whatever the setting.
            advance(counter, 1 + CtSymbol.size() + tip.size());
        }
        m.ListText += kLineBreaks;
        advance(counter, kLineBreaks.size());
    } catch (const Failure& failure) {
        ReportError(ReportCode::ItemTextFailed, failure.description());
    }
}

}  // namespace termix
