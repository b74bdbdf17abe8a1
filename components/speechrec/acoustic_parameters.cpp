// The files are SphinxTrain's: means and variances in the "s3" binary form, the mixture weights in
// the decoder's quantised sendump.
#include "acoustic_parameters.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <numbers>

#include "model_phones.h"

namespace termix::speechrec {
namespace {

// Turns a model folder into flat per-phone Gaussian and weight tables, in the form that
// log-likelihood sums need. readAcousticParameters takes phone and state counts from the model
// definition and the shape from the means header; the variances and sendump must agree with these,
// or the whole load gives nothing. BinaryReader carries the byte order, which has to be settled
// before counts or floats are decoded. gaussian() and mixture() define the layout that the readers
// fill, so a change to one side needs the same change to the other.
constexpr std::size_t kMaxHeaderLines = 64;
// Counts from a file are checked against these before they size a vector.
constexpr int kMaxCodebooks = 4096, kMaxStreams = 8, kMaxDensities = 1024, kMaxLength = 256;
constexpr int kMaxSenones = 1 << 20;
// As the decoder floors them (its -varfloor).
constexpr float kVarianceFloor = 1e-4f;

// Integers are assembled by shifts and come out the same on any host, while floats are taken as
// they lie and reversed only when swapping is set, which counts on a little-endian host. The
// stream is held by reference and must outlive the reader.
class BinaryReader {
public:
    explicit BinaryReader(std::istream& in) : m_in(in) {}
    void setSwap(bool swap) { m_swap = swap; }
    bool int32(int32_t& v) {
        unsigned char b[4];
        if (!m_in.read(reinterpret_cast<char*>(b), 4)) return false;
        // Bytes 00 00 01 00 give 256 when swapping and 65536 when not.
        v = m_swap ? int32_t(uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3])
                   : int32_t(uint32_t(b[3]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[1]) << 8 | b[0]);
        return true;
    }
    bool floats(std::vector<float>& out, std::size_t n) {
        out.resize(n);
        if (!m_in.read(reinterpret_cast<char*>(out.data()), std::streamsize(n * 4))) return false;
        if (m_swap)
            for (float& f : out) {
                uint32_t u;
                std::memcpy(&u, &f, 4);
                u = (u >> 24) | ((u >> 8) & 0xff00) | ((u << 8) & 0xff0000) | (u << 24);
                std::memcpy(&f, &u, 4);
            }
        return true;
    }

private:
    std::istream& m_in;
    bool m_swap = false;
};

// "s3", "key value" lines up to "endhdr", the byte-order mark 0x11223344, then the counts.
std::optional<GaussianShape> readShape(std::istream& in, BinaryReader& reader) {
    std::string line;
    if (!std::getline(in, line) || line != "s3") return std::nullopt;
    for (std::size_t n = 0;; ++n) {
        // The line limit ends the search in a file that has no "endhdr".
        if (n == kMaxHeaderLines || !std::getline(in, line)) return std::nullopt;
        if (line.find("endhdr") != std::string::npos) break;
    }
    unsigned char b[4];
    if (!in.read(reinterpret_cast<char*>(b), 4)) return std::nullopt;
    // Compared as raw bytes, because int32() cannot be relied on until the order is known.
    const bool little = b[0] == 0x44 && b[1] == 0x33 && b[2] == 0x22 && b[3] == 0x11;
    const bool big = b[0] == 0x11 && b[1] == 0x22 && b[2] == 0x33 && b[3] == 0x44;
    if (!little && !big) return std::nullopt;
    reader.setSwap(big);
    int32_t codebooks = 0, streams = 0, densities = 0;
    if (!reader.int32(codebooks) || !reader.int32(streams) || !reader.int32(densities)) return std::nullopt;
    if (codebooks <= 0 || codebooks > kMaxCodebooks || streams <= 0 || streams > kMaxStreams || densities <= 0 ||
        densities > kMaxDensities)
        return std::nullopt;
    GaussianShape shape{codebooks, densities, {}};
    for (int32_t s = 0; s < streams; ++s) {
        int32_t length = 0;
        if (!reader.int32(length) || length <= 0 || length > kMaxLength) return std::nullopt;
        shape.lengths.push_back(length);
    }
    return shape;
}

std::optional<std::vector<float>> readGaussians(const std::string& path, const GaussianShape& expected) {
    std::ifstream in(path, std::ios::binary);
    BinaryReader reader(in);
    const auto shape = readShape(in, reader);
    // Means and variances must have the same shape, since one index from gaussian() is used for
    // both.
    if (!shape || !(*shape == expected)) return std::nullopt;
    int frame = 0;
    for (int l : shape->lengths) frame += l;
    // With 2 codebooks, 4 densities and stream lengths 3 and 2, this is 2 * 4 * 5 = 40 floats, and
    // the total stored in the file must say the same.
    const std::size_t n = std::size_t(shape->codebooks) * std::size_t(shape->densities) * std::size_t(frame);
    int32_t total = 0;
    if (!reader.int32(total) || std::size_t(total) != n) return std::nullopt;
    std::vector<float> out;
    if (!reader.floats(out, n)) return std::nullopt;
    for (float f : out)
        if (!std::isfinite(f)) return std::nullopt;
    return out;
}

// Length-prefixed strings (a title, "key value" lines, an empty one), then the counts of densities
// and senones, then per stream and density one byte per senone: -log base 1.0001 of the weight,
// shifted right by mixw_shift. The writer's byte order shows in the first length.
std::optional<std::vector<float>> readContextIndependentWeights(const std::string& path, int streams, int densities,
                                                                int states) {
    std::ifstream in(path, std::ios::binary);
    BinaryReader reader(in);
    // The shift stays 10 when the header does not give one, but the feature count has to be given:
    // 0 never matches a shape from readShape, which has at least one stream.
    int shift = 10, clusters = 0, features = 0;
    bool first = true;
    for (std::size_t n = 0;; ++n) {
        int32_t length = 0;
        if (n == kMaxHeaderLines || !reader.int32(length)) return std::nullopt;
        // A length of 20 read in the wrong order is 0x14000000, far above the limit, so the reader
        // swaps from here on and reads the first length again from the start.
        if (first && (length < 0 || length > 65536)) {
            reader.setSwap(true);
            in.seekg(0);
            if (!reader.int32(length)) return std::nullopt;
        }
        first = false;
        if (length == 0) break;
        if (length < 0 || length > 4096) return std::nullopt;
        std::string text(std::size_t(length), '\0');
        if (!in.read(text.data(), length)) return std::nullopt;
        // The stored length may count a terminating NUL, which would otherwise stay in the key or
        // value.
        text.resize(std::strlen(text.c_str()));
        const auto space = text.find(' ');
        const std::string key = text.substr(0, space);
        const int value = space == std::string::npos ? 0 : std::atoi(text.c_str() + space + 1);
        if (key == "mixw_shift") shift = value;
        if (key == "cluster_count") clusters = value;
        if (key == "feature_count") features = value;
    }
    int32_t sendumpDensities = 0, senones = 0;
    if (clusters != 0 || features != streams || shift < 0 || shift > 16 || !reader.int32(sendumpDensities) ||
        !reader.int32(senones) || sendumpDensities != densities || senones < states || senones > kMaxSenones)
        return std::nullopt;
    std::vector<float> out(std::size_t(states) * std::size_t(streams) * std::size_t(densities));
    std::vector<unsigned char> row(std::size_t(senones), 0);
    // With a shift of 10 one step is about 0.1024, so a byte of 10 becomes -1.024, a weight of
    // about 0.36.
    const double perStep = std::log(1.0001) * double(1 << shift);
    for (int s = 0; s < streams; ++s)
        for (int d = 0; d < densities; ++d) {
            // The whole row is read to reach the next density, though only its first `states`
            // bytes are kept. The file runs by stream, density, state; the output runs by state,
            // stream, density, as mixture() expects.
            if (!in.read(reinterpret_cast<char*>(row.data()), senones)) return std::nullopt;
            for (int state = 0; state < states; ++state)
                out[(std::size_t(state) * std::size_t(streams) + std::size_t(s)) * std::size_t(densities) +
                    std::size_t(d)] = float(-perStep * row[std::size_t(state)]);
        }
    // The quantised weights of a mixture sum to about 1: normalised exactly.
    for (std::size_t m = 0; m < out.size(); m += std::size_t(densities)) {
        // Weights of 0.5 and 0.3 sum to 0.8, and subtracting log 0.8 makes them 0.625 and 0.375.
        double sum = 0;
        for (int d = 0; d < densities; ++d) sum += std::exp(double(out[m + std::size_t(d)]));
        const float logSum = float(std::log(sum));
        for (int d = 0; d < densities; ++d) out[m + std::size_t(d)] -= logSum;
    }
    return out;
}

}  // namespace

// Reads only the header; a file that cannot be opened fails at the first line and gives an empty
// result.
std::optional<GaussianShape> readGaussianShape(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    BinaryReader reader(in);
    return readShape(in, reader);
}

// A stream equal to the number of streams is allowed and gives the full frame length, which
// frameLength() relies on.
std::size_t AcousticParameters::streamOffset(int stream) const {
    std::size_t o = 0;
    for (int s = 0; s < stream; ++s) o += std::size_t(shape.lengths[std::size_t(s)]);
    return o;
}

int AcousticParameters::frameLength() const { return int(streamOffset(int(shape.lengths.size()))); }

// Within a codebook all densities of one stream come before the next stream. With 4 densities and
// lengths 3 and 2, gaussian(1, 1, 2) is 20 + 12 + 4 = 36.
std::size_t AcousticParameters::gaussian(int codebook, int stream, int density) const {
    return (std::size_t(codebook) * std::size_t(shape.densities) * std::size_t(frameLength())) +
           streamOffset(stream) * std::size_t(shape.densities) +
           std::size_t(density) * std::size_t(shape.lengths[std::size_t(stream)]);
}

// With 2 streams and 4 densities, mixture(1, 1, 2) is (2 + 1) * 4 + 2 = 14.
std::size_t AcousticParameters::mixture(int row, int stream, int density) const {
    return (std::size_t(row) * shape.lengths.size() + std::size_t(stream)) * std::size_t(shape.densities) +
           std::size_t(density);
}

std::optional<AcousticParameters> readAcousticParameters(const std::string& acousticModel) {
    const ModelDefinition mdef = readModelDefinition(acousticModel + "/mdef");
    const auto shape = readGaussianShape(acousticModel + "/means");
    // Codebook i can stand for base phone i only if the counts match, and each phone must bring
    // its full set of states: 40 phones with 3 states need 120.
    if (!shape || mdef.emittingStates <= 0 || int(mdef.basePhones.size()) != shape->codebooks ||
        mdef.contextIndependentStates != shape->codebooks * mdef.emittingStates)
        return std::nullopt;
    AcousticParameters p;
    p.shape = *shape;
    p.basePhones = mdef.basePhones;
    p.states = mdef.emittingStates;
    auto means = readGaussians(acousticModel + "/means", *shape);
    auto variances = readGaussians(acousticModel + "/variances", *shape);
    auto weights = readContextIndependentWeights(acousticModel + "/sendump", int(shape->lengths.size()),
                                                 shape->densities, mdef.contextIndependentStates);
    if (!means || !variances || !weights) return std::nullopt;
    p.means = std::move(*means);
    p.logWeights = std::move(*weights);
    p.precisions.resize(variances->size());
    p.logNormalisers.assign(std::size_t(shape->codebooks) * shape->lengths.size() * std::size_t(shape->densities), 0.f);
    for (int cb = 0; cb < shape->codebooks; ++cb)
        for (int s = 0; s < int(shape->lengths.size()); ++s)
            for (int d = 0; d < shape->densities; ++d) {
                const std::size_t g = p.gaussian(cb, s, d);
                double logNorm = 0;
                for (int k = 0; k < shape->lengths[std::size_t(s)]; ++k) {
                    // The floored value feeds both the precision and the normaliser, so the two
                    // describe the same Gaussian. A variance of 0 becomes 0.0001, giving a
                    // precision of 10000 instead of a division by zero.
                    const float v = std::max((*variances)[g + std::size_t(k)], kVarianceFloor);
                    p.precisions[g + std::size_t(k)] = 1.f / v;
                    logNorm -= 0.5 * std::log(2 * std::numbers::pi * double(v));
                }
                // The row here is a codebook, whereas in logWeights it is a state.
                p.logNormalisers[p.mixture(cb, s, d)] = float(logNorm);
            }
    return p;
}

}  // namespace termix::speechrec
