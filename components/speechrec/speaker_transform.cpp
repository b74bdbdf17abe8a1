/*
 * Reads the model's stream lengths first, since the later checks compare against them. The
 * transform is then loaded into a bounded buffer and parsed from memory, token by token. The first
 * mismatch ends the check and becomes the returned reason.
 */
#include "speaker_transform.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "acoustic_parameters.h"

namespace termix::speechrec {
namespace {

constexpr std::streamsize kMaxTransformBytes = 1 << 20;

}  // namespace

std::vector<int> featureStreamLengths(const std::string& acousticModel) {
    const auto shape = readGaussianShape(acousticModel + "/means");
    return shape ? shape->lengths : std::vector<int>{};
}

std::string speakerTransformMismatch(const std::string& transformPath, const std::string& acousticModel) {
    const std::vector<int> lengths = featureStreamLengths(acousticModel);
    // Without this, a file holding just "1 0" would match a model whose lengths could not be read.
    if (lengths.empty()) return "cannot read the model's feature streams";
    std::ifstream file(transformPath, std::ios::binary);
    if (!file) return "cannot open it";
    // One byte over the limit, so that a file of exactly the limit passes and a longer one shows
    // in gcount().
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
        // A stream of length 13 needs 169 + 26 = 195 numbers.
        const long numbers = length * length + 2 * length;  // the matrix, the offset, the variance scale
        for (long k = 0; k < numbers; ++k) {
            double x = 0;
            if (!(in >> x) || !std::isfinite(x)) return "stream " + std::to_string(s + 1) + " is cut short or not numbers";
        }
    }
    // Extraction skips whitespace, so a trailing newline is accepted.
    std::string rest;
    if (in >> rest) return "more after the last stream";
    return {};
}

}  // namespace termix::speechrec
