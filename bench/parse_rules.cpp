// Parsing a full lesson: 2,000 items, list text near the 16-bit limit, rich text from the real library.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "base/text.h"
#include "content/mod_termix.h"
#include "controls/services.h"
#include "fakes/fake_world.h"
#include "rtf/rtf_library.h"
#include "tool/c_termix.h"
#include "window/frm_termix.h"

namespace {

using namespace termix;

constexpr int kItems = 2000;

// Five lines an item; each item's text is 12 characters, so the list text ends at 32,000.
ComPtr<StringCollection> lesson() {
    auto rules = StringCollection::create();
    for (int k = 0; k < kItems; ++k) {
        std::u16string n = decimalText(10000 + k).substr(1);
        rules->add(u"text w" + n + u" ab, cd");
        rules->add(u"audio w" + n + u".wav");
        rules->add(u"srstring w" + n);
        rules->add(u"trans m" + n);
        rules->add(u"example The {w" + n + u"} means \u00E9t\u00E9 \u2014 \u043B\u0435\u0442\u043E, \u590F.");
    }
    return rules;
}

void BM_ParseRules(benchmark::State& state) {
    fakes::FakeWorld world;
    world.log().enabled = false;
    rtf::RtfLibrary library;
    Services s = services();
    s.richText = &library;
    installServices(s);

    auto tool = CTermix::create();
    tool->m_MyForm->Load();
    tool->m_Manager = ComPtr<IToolManager>(&world.manager());
    tool->CtSymbol = u"*";
    tool->SentSearchChar1 = u"{";
    tool->SentSearchChar2 = u"}";
    tool->SentReplaceChar1 = u"\u00AB";
    tool->SentReplaceChar2 = u"\u00BB";
    tool->SentenceFormat.FontName = u"Times New Roman";
    tool->SentenceFormat.FontSize = 11;
    tool->SentenceFormat.SeparatorChar = u"*";

    // The fake's own line count scans the text per call; give it a table so the figure is the parser's.
    auto& list = world.rivet("RivetList");
    std::vector<int32_t> breaks;
    list.lineOf = [&](int32_t position) {
        if (breaks.empty())
            for (std::size_t i = 0; i + 1 < list.text.size(); ++i)
                if (list.text[i] == u'\r' && list.text[i + 1] == u'\n') breaks.push_back(static_cast<int32_t>(i));
        return static_cast<int32_t>(std::lower_bound(breaks.begin(), breaks.end(), position - 1) - breaks.begin());
    };

    auto rules = lesson();
    for (auto _ : state) {
        const bool ok = tool->ParseRules(*rules);
        if (!ok || modTermix().ItemList.size() != kItems) state.SkipWithError("the lesson did not parse");
        benchmark::DoNotOptimize(modTermix().ItemList.data());
    }
    state.SetItemsProcessed(state.iterations() * kItems);
    state.counters["list_chars"] = static_cast<double>(modTermix().ListText.size());
    state.counters["links"] = static_cast<double>(modTermix().LinkCount);
}
BENCHMARK(BM_ParseRules)->Unit(benchmark::kMillisecond);

}  // namespace
