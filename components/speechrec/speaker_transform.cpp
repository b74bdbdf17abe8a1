#include "speaker_transform.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace termix::speechrec {
namespace {

constexpr std::size_t kMaxHeaderLines = 64;
constexpr int32_t kMaxStreams = 8;
constexpr int32_t kMaxStreamLength = 256;
constexpr std::streamsize kMaxTransformBytes = 1 << 20;

}  // namespace

// "s3", "key value" lines up to "endhdr", the byte-order mark 0x11223344, then the counts of
// codebooks, streams and densities and each stream's length.
std::vector<int> featureStreamLengths(const std::string& acousticModel) {
    std::ifstream in(acousticModel + "/means", std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != "s3") return {};
    for (std::size_t n = 0;; ++n) {
        if (n == kMaxHeaderLines || !std::getline(in, line)) return {};
        if (line.find("endhdr") != std::string::npos) break;
    }
    unsigned char b[4];
    if (!in.read(reinterpret_cast<char*>(b), 4)) return {};
    const bool little = b[0] == 0x44 && b[1] == 0x33 && b[2] == 0x22 && b[3] == 0x11;
    const bool big = b[0] == 0x11 && b[1] == 0x22 && b[2] == 0x33 && b[3] == 0x44;
    if (!little && !big) return {};
    auto readInt = [&](int32_t& v) {
        if (!in.read(reinterpret_cast<char*>(b), 4)) return false;
        v = little ? int32_t(uint32_t(b[3]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[1]) << 8 | b[0])
                   : int32_t(uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3]);
        return true;
    };
    int32_t codebooks = 0, streams = 0, densities = 0;
    if (!readInt(codebooks) || !readInt(streams) || !readInt(densities) || streams <= 0 || streams > kMaxStreams)
        return {};
    std::vector<int> lengths;
    for (int32_t s = 0; s < streams; ++s) {
        int32_t length = 0;
        if (!readInt(length) || length <= 0 || length > kMaxStreamLength) return {};
        lengths.push_back(length);
    }
    return lengths;
}

std::string speakerTransformMismatch(const std::string& transformPath, const std::string& acousticModel) {
    const std::vector<int> lengths = featureStreamLengths(acousticModel);
    if (lengths.empty()) return "cannot read the model's feature streams";
    std::ifstream file(transformPath, std::ios::binary);
    if (!file) return "cannot open it";
    std::string text(std::size_t(kMaxTransformBytes) + 1, '\0');
    file.read(text.data(), kMaxTransformBytes + 1);
    if (file.gcount() > kMaxTransformBytes) return "too large";
    text.resize(std::size_t(file.gcount()));
    std::istringstream in(text);
    long classes = 0, streams = 0;
    if (!(in >> classes) || classes != 1) return "not one class";
    if (!(in >> streams) || streams != long(lengths.size()))
        return "not the model's " + std::to_string(lengths.size()) + " streams";
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        long length = 0;
        if (!(in >> length) || length != lengths[s])
            return "stream " + std::to_string(s + 1) + " is not " + std::to_string(lengths[s]) + " long";
        const long numbers = length * length + 2 * length;  // the matrix, the offset, the variance scale
        for (long k = 0; k < numbers; ++k) {
            double x = 0;
            if (!(in >> x) || !std::isfinite(x)) return "stream " + std::to_string(s + 1) + " is cut short or not numbers";
        }
    }
    std::string rest;
    if (in >> rest) return "more after the last stream";
    return {};
}

}  // namespace termix::speechrec
