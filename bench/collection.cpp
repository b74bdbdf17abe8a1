// Keyed settings at scale: adding N distinct keys and looking each up must grow linearly with N.
#include <benchmark/benchmark.h>

#include <string>

#include "host/collection.h"
#include "base/text.h"

namespace {

using namespace termix;

void BM_AddAndLookUpKeys(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto settings = StringCollection::create();
        for (int i = 0; i < n; ++i) settings->add(u"Label(" + decimalText(i) + u").Caption", u"x");
        std::u16string value;
        for (int i = 0; i < n; ++i) settings->Item(Variant(u"label(" + decimalText(i) + u").caption"), &value);
        benchmark::DoNotOptimize(value);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_AddAndLookUpKeys)->RangeMultiplier(10)->Range(100, 100000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
