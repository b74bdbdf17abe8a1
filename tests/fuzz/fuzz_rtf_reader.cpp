// Fuzzes the rich-text reader: arbitrary bytes must be read without a crash, a hang or a runaway.
#include "fuzz_common.h"
#include "rtf/rtf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view rtf(reinterpret_cast<const char*>(data), size);
    const termix::rtf::Document doc = termix::rtf::readRtf(rtf);
    // Every shown character comes from at least one input byte.
    const std::u16string text = doc.text();
    if (text.size() > size + doc.paragraphs.size()) termix::fuzz::fail("more text than input");
    for (const auto& p : doc.paragraphs)
        for (std::size_t k = 1; k < p.runs.size(); ++k) {
            const auto& a = p.runs[k - 1];
            const auto& b = p.runs[k];
            if (a.font == b.font && a.halfPoints == b.halfPoints && a.bold == b.bold && a.italic == b.italic)
                termix::fuzz::fail("neighbouring runs of the same look");
        }
    return 0;
}
