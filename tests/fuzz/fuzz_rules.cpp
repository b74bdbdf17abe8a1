// Fuzzes the rules parser: arbitrary rule lines through ParseRules with the window loaded on the fakes.
#include <array>

#include "base/failure.h"
#include "content/mod_termix.h"
#include "controls/services.h"
#include "fakes/fake_world.h"
#include "fuzz_common.h"
#include "rtf/rtf_library.h"
#include "tool/c_termix.h"
#include "window/frm_termix.h"

using namespace termix;

namespace {

// Marks the settings may give: usual ones, empty ones (the parser must cope), multi-character,
// non-ASCII and surrogate halves.
const std::array<std::u16string, 8> kMarks = {u"{", u"}", u"", u"[", u"]]", u"\u00E9", std::u16string(1, char16_t(0xD83D)), u"x"};
const std::array<std::u16string, 5> kSymbols = {u"\u2020", u"", u"*", u"**", u"\U0001F4A1"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t choice = in.byte();
    const uint8_t marks = in.byte();
    const uint8_t replacements = in.byte();

    fakes::FakeWorld w;
    // Half the runs use the real rich-text library, so that arbitrary examples reach the RTF writer.
    rtf::RtfLibrary library;
    if (choice & 0x80) {
        Services s = services();
        s.richText = &library;
        installServices(s);
    }
    ComPtr<CTermix> tool = CTermix::create();
    w.quiet([&] { tool->m_MyForm->Load(); });
    tool->m_Manager = ComPtr<IToolManager>(&w.manager());
    tool->CtSymbol = kSymbols[choice % kSymbols.size()];
    tool->SentSearchChar1 = kMarks[marks & 7];
    tool->SentSearchChar2 = kMarks[(marks >> 3) & 7];
    tool->SentReplaceChar1 = kMarks[replacements & 7];
    tool->SentReplaceChar2 = kMarks[(replacements >> 3) & 7];
    tool->SentenceFormat.FontName = u"Times New Roman";
    tool->SentenceFormat.FontSize = 11;
    tool->SentenceFormat.SeparatorChar = (choice & 0x40) ? u"\u2014" : u"";

    // Repeating the lines reaches the 16-bit limits of the list text from a small input.
    const auto lines = fuzz::utf8Lines(in.rest());
    for (int copy = 0; copy < ((choice & 0x20) ? 16 : 1); ++copy)
        for (const auto& line : lines) w.manager().addRule(line);
    bool ok = false;
    try {
        ok = tool->ParseRules(*w.manager().rules);
    } catch (const Failure&) {
        // Filling the list control has no current line: such a failure goes to the caller (Startup).
    }

    // What the parser built must hold together, whatever it was given.
    const modTermixState& m = modTermix();
    if (m.ItemList.empty()) fuzz::fail("no item");
    if (m.LinkCount != m.LinkList.count()) fuzz::fail("link count");
    for (int32_t k = 1; k <= m.LinkList.count(); ++k) {
        const ListLink& l = m.LinkList(k);
        // An empty or longer culture-tip symbol shifts later positions by design; only check single units.
        if (tool->CtSymbol.size() == 1 && (l.LinkStart < 0 || l.LinkEnd < l.LinkStart - 1 || l.LinkEnd >= static_cast<int32_t>(m.ListText.size())))
            fuzz::fail("link outside the list text", std::to_string(k));
        if (l.ItemIndex < 0 || l.ItemIndex >= static_cast<int32_t>(m.ItemList.size())) fuzz::fail("link item");
    }
    for (const auto& item : m.ItemList)
        for (char c : item.ExampleRtf)
            if (static_cast<unsigned char>(c) >= 0x80 && (choice & 0x80)) fuzz::fail("8-bit rich text");
    if (ok && (choice & 0x80) == 0 && m.ListText != w.rivet("RivetList").text) fuzz::fail("list control text");
    return 0;
}
