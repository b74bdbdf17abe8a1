// Rich-text generation for the sentence pane: CreateRTFText of the real library for one item and for a long one.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "rtf/rtf_library.h"
#include "rtf/rtf_writer.h"

namespace {

using namespace termix;

std::vector<ExampleEntry> examples(int count) {
    std::vector<ExampleEntry> out;
    for (int k = 0; k < count; ++k) {
        ExampleEntry e;
        // Curly quotes, a dash, Cyrillic, CJK and an astral character: the \uN? path, not only ASCII.
        e.Lines.push_back(u"\u201CHello\u201D, my name is Anna \u2014 \u043F\u0440\u0438\u0432\u0435\u0442, "
                          u"\u4F60\u597D \U0001F600 {braces} and back\\slash.");
        out.push_back(std::move(e));
    }
    return out;
}

SentenceFormat8 format() {
    SentenceFormat8 f;
    f.FontName = "DejaVu Serif";
    f.FontSize = 12;
    f.SeparatorFont = "DejaVu Sans";
    f.SeparatorFontSize = 8;
    f.SeparatorChar = "\xC2\xB7";
    return f;
}

void BM_CreateRTFText(benchmark::State& state) {
    rtf::RtfLibrary library;
    auto list = examples(static_cast<int>(state.range(0)));
    auto f = format();
    bool first = true;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = library.CreateRTFText(0, 60, 60, list, f, first);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    if (bytes == 0) state.SkipWithError("no rich text written");
    state.counters["rtf_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
// Three examples is a usual item; 200 is far beyond any lesson.
BENCHMARK(BM_CreateRTFText)->Arg(1)->Arg(3)->Arg(200)->Unit(benchmark::kMicrosecond);

// The first call of a document also builds the font table.
void BM_CreateRTFTextFirstCall(benchmark::State& state) {
    auto list = examples(3);
    auto f = format();
    for (auto _ : state) {
        rtf::RtfLibrary library;
        bool first = true;
        benchmark::DoNotOptimize(library.CreateRTFText(0, 60, 60, list, f, first));
    }
}
BENCHMARK(BM_CreateRTFTextFirstCall)->Unit(benchmark::kMicrosecond);

}  // namespace
