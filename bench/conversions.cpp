// ParseColor and the conversions of setting values (whole, long, decimal, switch, Val), on typical and awkward texts.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "settings/conversions.h"
#include "tool/c_termix.h"
#include "window/frm_termix.h"

namespace {

using namespace termix;
using namespace termix::settings;

// Runs f over the texts once per iteration; items are texts converted.
template <typename F>
void overTexts(benchmark::State& state, const std::vector<std::u16string>& texts, F f) {
    for (auto _ : state)
        for (const auto& t : texts) benchmark::DoNotOptimize(f(t));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}

void BM_ParseColor(benchmark::State& state) {
    const std::vector<std::u16string> texts = {u"rgb(255,214,170)", u"rgb(31,58,104)", u"rgb( 1 , 2 , 3 )",
                                               u"rgb(300,-4,12.5)", u"rgb(&HFF,&O17,0)", u"rgb(1,2)",
                                               u"rgb(1,2,3,4)", u"xyz"};
    std::int64_t sum = 0;
    for (auto _ : state)
        for (const auto& t : texts) sum += settings::ParseColor(t);
    benchmark::DoNotOptimize(sum);
    // rgb(255,214,170) is 0xAAD6FF: a wrong parse shows up as a wrong checksum, not a fast figure.
    if (settings::ParseColor(u"rgb(255,214,170)") != 0xAAD6FF) state.SkipWithError("ParseColor gives a wrong colour");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_ParseColor);

void BM_ToWhole(benchmark::State& state) {
    overTexts(state, {u"640", u" -14 ", u"&HFFFF", u"&O777", u"12.5", u"32767"},
              [](const std::u16string& t) { return toWhole(t); });
}
BENCHMARK(BM_ToWhole);

void BM_ToLong(benchmark::State& state) {
    overTexts(state, {u"&HF4F0E8", u"&H8000000F", u"16777215", u"-2147483648", u" 42 "},
              [](const std::u16string& t) { return toLong(t); });
}
BENCHMARK(BM_ToLong);

void BM_ToDecimal(benchmark::State& state) {
    overTexts(state, {u"0.5", u"2.5", u"-15", u" 12 ", u"&H10", u"3000"},
              [](const std::u16string& t) { return toDecimal(t); });
}
BENCHMARK(BM_ToDecimal);

void BM_ToSwitch(benchmark::State& state) {
    overTexts(state, {u"true", u"False", u"TRUE", u"0", u"1", u"-1"},
              [](const std::u16string& t) { return toSwitch(t); });
}
BENCHMARK(BM_ToSwitch);

void BM_Val(benchmark::State& state) {
    overTexts(state, {u"255", u" 2 1 4", u"&HFF", u"12.5abc", u"abc", u"-3.25e2"},
              [](const std::u16string& t) { return Val(t); });
}
BENCHMARK(BM_Val);

// Failing conversions throw; this is the price of a bad value in a lesson.
void BM_ToWholeMismatch(benchmark::State& state) {
    overTexts(state, {u"abc", u"99999"}, [](const std::u16string& t) {
        try {
            return static_cast<int>(toWhole(t));
        } catch (...) {
            return -1;
        }
    });
}
BENCHMARK(BM_ToWholeMismatch);

}  // namespace
