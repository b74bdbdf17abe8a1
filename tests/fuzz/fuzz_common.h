// Shared helpers of the fuzz targets: reading the input as lines and turning it into UTF-16.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace termix::fuzz {

// Takes bytes from the front of the input; 0 once it is used up.
class Input {
public:
    Input(const uint8_t* data, std::size_t size) : m_rest(reinterpret_cast<const char*>(data), size) {}
    uint8_t byte() {
        if (m_rest.empty()) return 0;
        const auto b = static_cast<uint8_t>(m_rest.front());
        m_rest.remove_prefix(1);
        return b;
    }
    std::string_view rest() const { return m_rest; }

private:
    std::string_view m_rest;
};

// The text split at line feeds, a carriage return before one stripped (as the lesson loader does).
inline std::vector<std::u16string> utf8Lines(std::string_view text) {
    std::vector<std::u16string> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(fromUtf8(line));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Raw UTF-16 units from byte pairs (lone surrogates included), for text that never went through UTF-8.
inline std::u16string rawUtf16(std::string_view bytes) {
    std::u16string out;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        out.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                            (static_cast<uint8_t>(bytes[i + 1]) << 8)));
    return out;
}

// With TERMIX_FUZZ_SHOW set, the targets print what each input gave (for the bad-inputs table
// of docs/robustness.md): run a target on the files themselves.
inline bool showing() {
    static const bool on = std::getenv("TERMIX_FUZZ_SHOW") != nullptr;
    return on;
}

// A broken invariant: print it and abort so that libFuzzer keeps the input.
[[noreturn]] inline void fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "fuzz invariant broken: %s %s\n", what, detail.c_str());
    std::abort();
}

}  // namespace termix::fuzz
