// ParseRules: the lesson's rule lines into the items, the link table and the list text,
// then into the window's item list control.
#include <algorithm>
#include <array>

#include "base/failure.h"
#include "base/narrow.h"
#include "base/text.h"
#include "content/example_rtf.h"
#include "content/lesson_content.h"
#include "content/mod_termix.h"
#include "content/rule_line.h"
#include "content/split_list.h"
#include "host/report_codes.h"
#include "host/status_check.h"
#include "host/tool_action.h"

namespace termix {

namespace {

// The list text never holds more than the 16-bit range; reserving it once keeps building linear.
constexpr std::size_t kListTextCapacity = 32768;
constexpr std::size_t kLinksPerLineEstimate = 2;
constexpr std::size_t kLinkReserveCap = 32768;

struct ResourceKeyword {
    std::u16string_view keyword;
    ToolAction action;
    std::u16string_view noButtonMessage;
};

constexpr std::array<ResourceKeyword, 3> kResourceKeywords{{
    {u"resopen", ToolAction::Open, u"RESOPEN script tag found with no ButtonID."},
    {u"resclose", ToolAction::Close, u"RESCLOSE script tag found with no ButtonID."},
    {u"resupdate", ToolAction::Update, u"RESUPDATE script tag found with no ButtonID."},
}};

// The parser's state for one call.
struct Parse {
    LessonContent& tool;
    int16_t itemIndex = 0;
    int16_t exampleIndex = -1;
    bool exampleSeen = false;
    int32_t counter = 0;
    bool RtfFirstCall = true;

    // The current item's examples as rich text; an empty result keeps what the item had.
    void storeExampleRtf() {
        std::string rtf = createExampleRtf(tool, RtfFirstCall);
        if (!rtf.empty()) itemAt(itemIndex).ExampleRtf = std::move(rtf);
    }

    void textLine(const std::u16string& value) {
        if (exampleSeen) {
            storeExampleRtf();
            itemIndex = toInt16(int32_t{itemIndex} + 1);
            modTermix().ItemList.emplace_back();
            exampleIndex = -1;
        }
        itemAt(itemIndex).TextStart = toInt16(counter);
        tool.AppendItemText(value, counter, itemIndex);
    }

    // Earlier entries of ExampleList are kept and overwritten; the list is cut to this item's count.
    void exampleLine(const std::u16string& value) {
        exampleSeen = true;
        exampleIndex = toInt16(int32_t{exampleIndex} + 1);
        auto& examples = tool.ExampleList;
        examples.resize(static_cast<std::size_t>(exampleIndex) + 1);
        ExampleEntry& entry = examples[static_cast<std::size_t>(exampleIndex)];
        entry.Lines.assign(1, std::u16string());
        entry.Lines[0] = tool.ConvertExample(value);
    }

    void resourceLine(const ResourceKeyword& kind, const RuleLine& line) {
        if (!line.hasValue) {
            tool.ReportError(ReportCode::ResourceWithoutButton, std::u16string(kind.noButtonMessage));
            return;
        }
        std::vector<std::u16string> parts;
        const int16_t n = SplitList(trimSpaces(line.value), parts);
        if (n <= 0) return;
        if (n == 2)
            tool.LaunchTool(parts[0], static_cast<int32_t>(kind.action), &parts[1]);
        else
            tool.LaunchTool(parts[0], static_cast<int32_t>(kind.action), nullptr);
    }

    void line(const std::u16string& text) {
        const RuleLine r = cutRuleLine(text);
        if (r.keyword == u"text") return textLine(r.value);
        if (r.keyword == u"audio") { itemAt(itemIndex).AudioFile = r.value; return; }
        if (r.keyword == u"srstring") { itemAt(itemIndex).Phrase = r.value; return; }
        if (r.keyword == u"trans") { itemAt(itemIndex).Translation = r.value; return; }
        if (r.keyword == u"example") return exampleLine(r.value);
        for (const ResourceKeyword& kind : kResourceKeywords)
            if (r.keyword == kind.keyword) return resourceLine(kind, r);
        // Anything else is not a rule line.
    }
};

// The list text and its links into the item list control, then the line each item ends on.
void fillItemList(LessonContent& tool) {
    modTermixState& m = modTermix();
    IRivetText& list = tool.ItemListPane();
    list.setText(m.ListText);
    // A lesson that made no link has no link table to walk.
    if (m.LinkList.count() == 0) throw Failure(err::kSubscriptOutOfRange);
    for (int32_t k = 1; k <= m.LinkList.count(); ++k) {
        const ListLink& link = m.LinkList(k);
        list.AddLink(link.LinkStart, link.LinkEnd, 1, k);
    }
    list.setLinkSwitch1(1);
    list.setLinkSwitch2(0);
    for (StudyItem& item : m.ItemList) {
        list.setCharPosition(item.TextEnd);
        item.LastLine = toInt16(list.CharLine());
    }
}

}  // namespace

bool LessonContent::ParseRules(IStringCollection& rules) {
    int32_t count = 0;
    check(rules.Count(&count));
    modTermixState& m = modTermix();
    m.ListText.clear();
    m.ListText.reserve(kListTextCapacity);
    m.LinkList.clear();
    m.LinkList.reserve(std::min(static_cast<std::size_t>(std::max(count, 0)) * kLinksPerLineEstimate, kLinkReserveCap));
    m.LinkCount = 0;
    m.ItemList.assign(1, StudyItem());

    Parse parse{*this};
    std::u16string line;
    try {
        for (int32_t i = 1; i <= count; ++i) {
            line.clear();
            check(rules.Item(Variant(static_cast<double>(i)), &line));
            parse.line(line);
        }
    } catch (const Failure&) {
        ReportError(ReportCode::RuleLineFailed, line);
        return false;
    }
    if (parse.exampleSeen) parse.storeExampleRtf();
    fillItemList(*this);
    return true;
}

}  // namespace termix
