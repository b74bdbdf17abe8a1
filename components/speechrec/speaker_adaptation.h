// Adapting the model to the voice that speaks to it: one affine transform of the Gaussians' means
// per feature stream (global MLLR), estimated from the takes judged right. The decoders apply it
// (Engine); the model's own means are scored against a voice they were not trained on, and the
// benchmark's voices fitted their right phrases and told near words apart better with it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "acoustic_parameters.h"

namespace termix::speechrec {

// What the takes taught, per Gaussian (codebook, stream, density): the frames' share of it, and
// per dimension the sum of those frames' features weighted so.
struct AdaptationStatistics {
    std::vector<double> occupancy;  // indexed as AcousticParameters::mixture
    std::vector<double> sums;       // indexed as AcousticParameters::means
    double frames = 0;              // the speech frames learnt
};

struct StreamTransform {
    int length = 0;
    std::vector<double> matrix;  // row-major: adapted mean[i] = Σ_j matrix[i][j] mean[j] + offset[i]
    std::vector<double> offset;
};

// Leaves the means as they are.
std::vector<StreamTransform> identityTransforms(const std::vector<int>& lengths);
// The maximum-likelihood transform of each stream for these statistics (the identity for a stream
// whose equations are singular).
std::vector<StreamTransform> solveTransforms(const AcousticParameters& model, const AdaptationStatistics& stats);
// PocketSphinx's MLLR text: one class, the streams, each with its matrix, offset and a variance
// scale of 1.
std::string transformText(const std::vector<StreamTransform>& streams);

class SpeakerAdaptation {
public:
    // Speech frames learnt before a transform is given: with fewer, it is estimated from too little.
    static constexpr double kMinFrames = 300;
    // nullptr when the model's parameters cannot be read or its front end made (then nothing adapts).
    static std::unique_ptr<SpeakerAdaptation> create(const std::string& acousticModel);
    ~SpeakerAdaptation();
    SpeakerAdaptation(const SpeakerAdaptation&) = delete;
    SpeakerAdaptation& operator=(const SpeakerAdaptation&) = delete;

    // Aligns a take (16 kHz samples) to the phones of its words, in order, with silence allowed
    // before, between and after them, and learns from its frames in the words. False when it could
    // not be aligned (a phone the model lacks, too long, or too short for its phones).
    bool learn(const std::vector<int16_t>& audio, const std::vector<std::vector<std::string>>& wordPhones);
    double learntFrames() const { return m_stats.frames; }
    // Drops all that was learnt (another voice or microphone).
    void forget();
    // The transform of all that was learnt; empty before kMinFrames.
    std::string transform() const;
    const AcousticParameters& model() const { return m_model; }

private:
    SpeakerAdaptation(AcousticParameters model, struct FrontEnd* frontEnd);
    std::vector<std::vector<float>> features(const std::vector<int16_t>& audio);
    AcousticParameters m_model;
    struct FrontEnd* m_frontEnd;
    std::unique_ptr<class StreamScorer> m_scorer;
    AdaptationStatistics m_stats;
};

}  // namespace termix::speechrec
