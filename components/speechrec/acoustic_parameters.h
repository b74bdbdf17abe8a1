// The acoustic model's Gaussians and its phones' own mixture weights, read from the model folder,
// for work beside the decoder (adapting the model to a voice). Only a phonetically tied model
// (one codebook per base phone, PocketSphinx's "ptm") is read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace termix::speechrec {

// The counts at the head of a means or variances file: codebooks, each of `streams` feature
// streams with `densities` Gaussians of the stream's length.
struct GaussianShape {
    int codebooks = 0, densities = 0;
    std::vector<int> lengths;  // per stream
    bool operator==(const GaussianShape&) const = default;
};
// Empty when the file is no such file.
std::optional<GaussianShape> readGaussianShape(const std::string& path);

struct AcousticParameters {
    GaussianShape shape;
    std::vector<std::string> basePhones;  // codebook i is base phone i's
    int states = 0;                       // emitting states per phone
    // Per codebook, stream, density, then dimension: the mean and 1 / variance.
    std::vector<float> means, precisions;
    // Per codebook, stream, density: the Gaussian's log normaliser, -0.5 Σ log(2π variance).
    std::vector<float> logNormalisers;
    // Per context-independent state (phone × states + state), stream, density: the natural log of
    // the mixture weight.
    std::vector<float> logWeights;

    std::size_t streamOffset(int stream) const;  // of the stream's first dimension in a frame
    int frameLength() const;                     // all streams
    // Index of the first dimension of a Gaussian in means / precisions.
    std::size_t gaussian(int codebook, int stream, int density) const;
    // Index in logWeights (row: a state) and logNormalisers (row: a codebook).
    std::size_t mixture(int row, int stream, int density) const;
};

// Reads mdef, means, variances and sendump; empty when any is missing or malformed, or the model
// is not phonetically tied to its base phones.
std::optional<AcousticParameters> readAcousticParameters(const std::string& acousticModel);

}  // namespace termix::speechrec
