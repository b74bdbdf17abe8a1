// The takes are aligned to the model's context-independent states (in a phonetically tied model a
// base phone's own states use the same codebook as all of its triphones'), and each frame's
// feature is shared among the aligned state's Gaussians by their posterior. The transform is the
// closed form for diagonal covariances: per row of a stream, the normal equations over all
// Gaussians, weighted by their occupancy and precision.
#include "speaker_adaptation.h"

#include <cmd_ln.h>
#include <feat.h>
#include <fe.h>
#include <pocketsphinx.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <limits>
#include <map>
#include <sstream>
#include <type_traits>

namespace termix::speechrec {

// Learns how one speaker's voice differs from the model, as a linear transform of the Gaussians'
// means, from takes whose words are known. learn turns the audio into feature frames, has them
// aligned to the words' phones and adds every speech frame to the running statistics. transform
// solves those statistics into one matrix and offset per stream and writes them as text; forget
// sets them back to zero. Learning, forgetting and solving share the statistics and the front end
// with no lock here, so calls on one object must not overlap.
static_assert(std::is_same_v<mfcc_t, float>, "the decoder's features are floats");

// Owns the three handles, freed in the reverse order of their making. Each may still be null, so
// makeFrontEnd can delete a half-built one. A copy would free the same handles twice: hand it on
// by pointer.
struct FrontEnd {
    cmd_ln_t* config = nullptr;
    fe_t* fe = nullptr;
    feat_t* feat = nullptr;
    ~FrontEnd() {
        if (feat) feat_free(feat);
        if (fe) fe_free(fe);
        if (config) cmd_ln_free_r(config);
    }
};

// Every Gaussian's log likelihood of one stream of a frame, density by density: the means and
// precisions laid out dimension by dimension, so that the loop over the densities is vectorised.
class StreamScorer {
public:
    // Turns each codebook's table of a stream from density-major to dimension-major. With 3
    // densities of 2 dimensions, the first mean of density 2 moves from offset 2 * 2 + 0 = 4 to 0
    // * 3 + 2 = 2. A stream's block keeps its base and size, so model.gaussian(cb, s, 0) finds it
    // in both layouts.
    explicit StreamScorer(const AcousticParameters& model) : m_model(model) {
        const int streams = int(model.shape.lengths.size()), densities = model.shape.densities;
        m_means.resize(model.means.size());
        m_precisions.resize(model.precisions.size());
        for (int cb = 0; cb < model.shape.codebooks; ++cb)
            for (int s = 0; s < streams; ++s) {
                const int n = model.shape.lengths[std::size_t(s)];
                const std::size_t base = model.gaussian(cb, s, 0);
                for (int d = 0; d < densities; ++d)
                    for (int k = 0; k < n; ++k) {
                        m_means[base + std::size_t(k * densities + d)] = model.means[base + std::size_t(d * n + k)];
                        m_precisions[base + std::size_t(k * densities + d)] = model.precisions[base + std::size_t(d * n + k)];
                    }
            }
    }
    // x points at the stream's own first value, not at the frame's, and out takes one value per
    // density. Mixture weights are not in the result: align and learn add those of the state they
    // look at.
    void score(int codebook, int stream, const float* x, float* out) const {
        const int densities = m_model.shape.densities, n = m_model.shape.lengths[std::size_t(stream)];
        const std::size_t base = m_model.gaussian(codebook, stream, 0);
        // The normalisers belong to codebooks, so the codebook stands where a state stands when
        // weights are looked up.
        const float* norm = &m_model.logNormalisers[m_model.mixture(codebook, stream, 0)];
        for (int d = 0; d < densities; ++d) out[d] = norm[d];
        for (int k = 0; k < n; ++k) {
            const float* mean = &m_means[base + std::size_t(k * densities)];
            const float* precision = &m_precisions[base + std::size_t(k * densities)];
            const float xk = x[k];
            for (int d = 0; d < densities; ++d) {
                const float diff = xk - mean[d];
                // A distance of 2 at precision 0.25 takes 0.5 * 4 * 0.25 = 0.5 off the log
                // likelihood.
                out[d] -= 0.5f * diff * diff * precision[d];
            }
        }
    }

private:
    // A reference: the model must outlive the scorer and stay at its address.
    const AcousticParameters& m_model;
    std::vector<float> m_means, m_precisions;
};

namespace {

constexpr int kMaxFrames = 1500;       // 15 s: longer takes are not learnt from
constexpr double kMinPosterior = 1e-4;  // a Gaussian's smaller share of a frame is left out
const double kLogHalf = std::log(0.5);  // every transition: the alignment needs no better
constexpr double kNegInf = -std::numeric_limits<double>::infinity();

// The feature front end of the model's own parameters (feat.params), as the decoders compute it,
// with each take normalised by its own mean.
FrontEnd* makeFrontEnd(const std::string& acousticModel, int frameLength) {
    // Without dither the same audio gives the same features; with silence removal off the pauses
    // stay in the frames, where align gives them to the optional silence units.
    std::vector<std::string> args{"-hmm", acousticModel, "-samprate", "16000", "-dither", "no", "-remove_silence", "no"};
    std::ifstream params(acousticModel + "/feat.params");
    // Read as pairs of tokens: a key without a leading dash is skipped together with its value,
    // and a file that cannot be opened adds nothing.
    for (std::string key, value; params >> key >> value;)
        if (key.size() > 1 && key[0] == '-') args.insert(args.end(), {key, value});
    std::vector<char*> argv{const_cast<char*>("termix")};
    // argv points into the strings of args, so args must be complete by now and stay unchanged
    // until the parse is done.
    for (auto& a : args) argv.push_back(a.data());
    auto* out = new FrontEnd;
    out->config = cmd_ln_parse_r(nullptr, ps_args(), int32(argv.size()), argv.data(), FALSE);
    if (out->config) out->fe = fe_init_auto_r(out->config);
    if (out->fe)
        out->feat = feat_init(cmd_ln_str_r(out->config, "-feat"), CMN_BATCH, FALSE, AGC_NONE, FALSE,
                              cmd_ln_int32_r(out->config, "-ceplen"));
    // One check for all steps above, since each runs only if the one before gave a handle.
    // features copies frameLength values from a single row per frame, so any other layout or
    // length must be refused here.
    if (!out->feat || feat_dimension1(out->feat) != 1 || int(feat_dimension(out->feat)) != frameLength) {
        delete out;
        return nullptr;
    }
    return out;
}

// One phone in the sequence to align; phone is its index in the model's basePhones and also the
// number of its codebook.
struct Unit {
    int phone;
    bool optional;  // silence
};

// Viterbi over the units' states (left to right, each state looping), each state scored by its
// best Gaussian; the context-independent state of each frame, or empty when the units cannot
// take the frames.
std::vector<int> align(const AcousticParameters& model, const StreamScorer& scorer,
                       const std::vector<std::vector<float>>& frames, const std::vector<Unit>& units) {
    const int S = model.states, T = int(frames.size()), N = int(units.size()) * S;
    int needed = 0;
    // No state can be skipped inside a unit, so a phone needs at least S frames, while an optional
    // unit can be passed by. With 3 states, silence, two phones and silence need 6 frames.
    for (const auto& u : units) needed += u.optional ? 0 : S;
    if (T < needed || N == 0) return {};
    // Each phone's states' log likelihood in each frame.
    std::map<int, std::vector<double>> emission;  // phone -> [frame][state]
    const int streams = int(model.shape.lengths.size()), densities = model.shape.densities;
    std::vector<float> gauss(static_cast<std::size_t>(densities));
    for (const auto& u : units) {
        // A phone that comes again, as silence does around the words, is scored once.
        if (emission.count(u.phone)) continue;
        auto& e = emission[u.phone];
        e.assign(std::size_t(T) * std::size_t(S), 0.0);
        for (int t = 0; t < T; ++t)
            for (int s = 0; s < streams; ++s) {
                // The states of a phone share its codebook, so the densities are scored once per
                // stream and then only weighted anew for each state.
                scorer.score(u.phone, s, frames[std::size_t(t)].data() + model.streamOffset(s), gauss.data());
                for (int j = 0; j < S; ++j) {
                    // States are numbered phone by phone: state 2 of phone 5 is 5 * 3 + 2 = 17
                    // with 3 states. learn divides by the number of states to get the phone back.
                    const float* w = &model.logWeights[model.mixture(u.phone * S + j, s, 0)];
                    float best = -std::numeric_limits<float>::infinity();
                    for (int d = 0; d < densities; ++d) best = std::max(best, w[d] + gauss[std::size_t(d)]);
                    e[std::size_t(t) * std::size_t(S) + std::size_t(j)] += best;
                }
            }
    }
    std::vector<double> score(static_cast<std::size_t>(N), kNegInf), next(static_cast<std::size_t>(N));
    // The state each path came from, one row per frame; -1 where there is none, as in the whole
    // row of frame 0.
    std::vector<int> back(std::size_t(T) * std::size_t(N), -1);
    auto emit = [&](int t, int state) {
        const Unit& u = units[std::size_t(state / S)];
        return emission[u.phone][std::size_t(t) * std::size_t(S) + std::size_t(state % S)];
    };
    // The units a path may enter after unit u ends (or at the start, u = -1): the next, and past
    // an optional one.
    auto entries = [&](int u, auto&& visit) {
        for (int v = u + 1; v < int(units.size()); ++v) {
            visit(v);
            if (!units[std::size_t(v)].optional) break;
        }
    };
    entries(-1, [&](int v) { score[std::size_t(v * S)] = emit(0, v * S); });
    for (int t = 1; t < T; ++t) {
        std::fill(next.begin(), next.end(), kNegInf);
        auto offer = [&](int to, int from, double s) {
            if (s > next[std::size_t(to)]) {
                next[std::size_t(to)] = s;
                back[std::size_t(t) * std::size_t(N) + std::size_t(to)] = from;
            }
        };
        for (int i = 0; i < N; ++i) {
            if (score[std::size_t(i)] == kNegInf) continue;
            // Every path pays this once per frame, so it shifts all scores alike and never decides
            // between two paths.
            const double s = score[std::size_t(i)] + kLogHalf;
            offer(i, i, s);
            // A path leaves a unit only from its last state, and enters the next one at its first.
            if (i % S + 1 < S) offer(i + 1, i, s);
            else entries(i / S, [&](int v) { offer(v * S, i, s); });
        }
        // Added after all offers are in: the frame's own score is the same whichever state a path
        // came from.
        for (int i = 0; i < N; ++i)
            if (next[std::size_t(i)] != kNegInf) next[std::size_t(i)] += emit(t, i);
        score.swap(next);
    }
    // It ends in the last unit, or in the last one before an optional end.
    int best = -1;
    // Only the last state of a unit counts as an end, so a path that stops inside a phone is not
    // taken. The score decides between ending in the closing silence and ending in the phone
    // before it.
    for (int u = int(units.size()) - 1; u >= 0; --u) {
        const int last = u * S + S - 1;
        if (score[std::size_t(last)] != kNegInf && (best < 0 || score[std::size_t(last)] > score[std::size_t(best)]))
            best = last;
        if (!units[std::size_t(u)].optional) break;
    }
    if (best < 0) return {};
    std::vector<int> out(static_cast<std::size_t>(T));
    for (int t = T - 1, i = best; t >= 0; --t) {
        const Unit& u = units[std::size_t(i / S)];
        // Silence becomes -1, which learn leaves out; the others become the model's state numbers.
        out[std::size_t(t)] = u.optional ? -1 : u.phone * S + i % S;
        if (t > 0) i = back[std::size_t(t) * std::size_t(N) + std::size_t(i)];
        if (t > 0 && i < 0) return {};
    }
    return out;
}

// Solves g w = z in place (n unknowns, g row-major); false when singular.
bool solve(std::vector<double>& g, std::vector<double>& z, int n) {
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int r = c + 1; r < n; ++r)
            if (std::abs(g[std::size_t(r * n + c)]) > std::abs(g[std::size_t(pivot * n + c)])) pivot = r;
        if (std::abs(g[std::size_t(pivot * n + c)]) < 1e-12) return false;
        if (pivot != c) {
            for (int k = 0; k < n; ++k) std::swap(g[std::size_t(c * n + k)], g[std::size_t(pivot * n + k)]);
            std::swap(z[std::size_t(c)], z[std::size_t(pivot)]);
        }
        for (int r = c + 1; r < n; ++r) {
            const double f = g[std::size_t(r * n + c)] / g[std::size_t(c * n + c)];
            for (int k = c; k < n; ++k) g[std::size_t(r * n + k)] -= f * g[std::size_t(c * n + k)];
            z[std::size_t(r)] -= f * z[std::size_t(c)];
        }
    }
    // The rows are now upper triangular, so the last unknown is found first and each row above
    // uses those already in z.
    for (int r = n - 1; r >= 0; --r) {
        double s = z[std::size_t(r)];
        for (int k = r + 1; k < n; ++k) s -= g[std::size_t(r * n + k)] * z[std::size_t(k)];
        z[std::size_t(r)] = s / g[std::size_t(r * n + r)];
    }
    return true;
}

}  // namespace

// The transform that leaves every mean as it is; solveTransforms starts from it and keeps its rows
// where the data do not suffice.
std::vector<StreamTransform> identityTransforms(const std::vector<int>& lengths) {
    std::vector<StreamTransform> out;
    for (const int n : lengths) {
        StreamTransform t{n, std::vector<double>(std::size_t(n * n), 0.0), std::vector<double>(std::size_t(n), 0.0)};
        for (int i = 0; i < n; ++i) t.matrix[std::size_t(i * n + i)] = 1.0;
        out.push_back(std::move(t));
    }
    return out;
}

// Each row i is a weighted least-squares fit of its own, with the offset and n matrix entries as
// unknowns. For one dimension, means 0 and 2, precision and occupancy 1 and sums 1 and 3: g = [2
// 2; 2 4] and z = [4 6], which gives offset 1 and factor 1, so both means move up by one.
std::vector<StreamTransform> solveTransforms(const AcousticParameters& model, const AdaptationStatistics& stats) {
    std::vector<StreamTransform> out = identityTransforms(model.shape.lengths);
    const int densities = model.shape.densities;
    for (int s = 0; s < int(model.shape.lengths.size()); ++s) {
        const int n = model.shape.lengths[std::size_t(s)], m = n + 1;
        StreamTransform& t = out[std::size_t(s)];
        for (int i = 0; i < n; ++i) {
            std::vector<double> g(std::size_t(m * m), 0.0), z(std::size_t(m), 0.0);
            for (int cb = 0; cb < model.shape.codebooks; ++cb)
                for (int d = 0; d < densities; ++d) {
                    const double occ = stats.occupancy[model.mixture(cb, s, d)];
                    if (occ <= 0) continue;
                    const std::size_t gi = model.gaussian(cb, s, d);
                    const double precision = model.precisions[gi + std::size_t(i)];
                    // ξ = [1, mean]
                    auto xi = [&](int k) { return k == 0 ? 1.0 : double(model.means[gi + std::size_t(k - 1)]); };
                    // The sums already carry the occupancy, from the posteriors learn multiplied
                    // in, so they take only the precision here.
                    const double w = occ * precision, sum = stats.sums[gi + std::size_t(i)] * precision;
                    for (int a = 0; a < m; ++a) {
                        const double xa = xi(a);
                        z[std::size_t(a)] += sum * xa;
                        for (int b = a; b < m; ++b) g[std::size_t(a * m + b)] += w * xa * xi(b);
                    }
                }
            // The loop above fills only the upper triangle; solve reads the full matrix.
            for (int a = 0; a < m; ++a)
                for (int b = 0; b < a; ++b) g[std::size_t(a * m + b)] = g[std::size_t(b * m + a)];
            // With too few distinct Gaussians seen, the row has no single solution and stays the
            // identity's.
            if (!solve(g, z, m)) continue;
            t.offset[std::size_t(i)] = z[0];
            for (int j = 0; j < n; ++j) t.matrix[std::size_t(i * n + j)] = z[std::size_t(j + 1)];
        }
    }
    return out;
}

std::string transformText(const std::vector<StreamTransform>& streams) {
    std::ostringstream out;
    // Nine significant digits are enough for a float to survive the way through text; the doubles
    // are rounded to that.
    out << std::setprecision(9) << "1\n" << streams.size() << '\n';
    for (const auto& t : streams) {
        out << t.length << '\n';
        for (int i = 0; i < t.length; ++i) {
            for (int j = 0; j < t.length; ++j) out << t.matrix[std::size_t(i * t.length + j)] << ' ';
            out << '\n';
        }
        for (double b : t.offset) out << b << ' ';
        out << '\n';
        for (int i = 0; i < t.length; ++i) out << "1.0 ";
        out << '\n';
    }
    return out.str();
}

// Gives nullptr when the parameters cannot be read or no front end fits them. The new object takes
// over the front end.
std::unique_ptr<SpeakerAdaptation> SpeakerAdaptation::create(const std::string& acousticModel) {
    auto model = readAcousticParameters(acousticModel);
    if (!model) return nullptr;
    FrontEnd* frontEnd = makeFrontEnd(acousticModel, model->frameLength());
    if (!frontEnd) return nullptr;
    return std::unique_ptr<SpeakerAdaptation>(new SpeakerAdaptation(std::move(*model), frontEnd));
}

// The scorer refers to the member m_model, not to the parameter, which has been moved from;
// m_model must therefore be declared before m_scorer in the class. The occupancies are laid out
// like the normalisers, the sums like the means.
SpeakerAdaptation::SpeakerAdaptation(AcousticParameters model, FrontEnd* frontEnd)
    : m_model(std::move(model)), m_frontEnd(frontEnd), m_scorer(std::make_unique<StreamScorer>(m_model)) {
    m_stats.occupancy.assign(m_model.logNormalisers.size(), 0.0);
    m_stats.sums.assign(m_model.means.size(), 0.0);
}

SpeakerAdaptation::~SpeakerAdaptation() { delete m_frontEnd; }

// Keeps the sizes, the model and the front end, so learning can go on at once; transform counts
// its frames from zero again.
void SpeakerAdaptation::forget() {
    std::fill(m_stats.occupancy.begin(), m_stats.occupancy.end(), 0.0);
    std::fill(m_stats.sums.begin(), m_stats.sums.end(), 0.0);
    m_stats.frames = 0;
}

std::vector<std::vector<float>> SpeakerAdaptation::features(const std::vector<int16_t>& audio) {
    mfcc_t** cep = nullptr;
    int32 ncep = 0;
    if (fe_start_utt(m_frontEnd->fe) < 0 || fe_process_utt(m_frontEnd->fe, audio.data(), audio.size(), &cep, &ncep) < 0)
        return {};
    int32 tail = 0;
    std::vector<mfcc_t> last(static_cast<std::size_t>(fe_get_output_size(m_frontEnd->fe)));
    // Called even though its frame is dropped: it closes the utterance before the next take starts
    // one.
    fe_end_utt(m_frontEnd->fe, last.data(), &tail);  // a part frame at the end: left out
    std::vector<std::vector<float>> out;
    if (ncep > 0 && ncep <= kMaxFrames) {
        mfcc_t*** feat = feat_array_alloc(m_frontEnd->feat, ncep + feat_window_size(m_frontEnd->feat));
        int32 consumed = ncep;
        // Both flags are TRUE since the whole take is passed at once, as normalising it by its own
        // mean requires.
        const int32 n = feat_s2mfc2feat_live(m_frontEnd->feat, cep, &consumed, TRUE, TRUE, feat);
        const int length = m_model.frameLength();
        // Copied out, as the array is freed right after.
        for (int32 f = 0; f < n; ++f) out.emplace_back(feat[f][0], feat[f][0] + length);
        feat_array_free(feat);
    }
    if (cep) fe_free_2d(cep);
    return out;
}

// Each return of false comes before the first change to the statistics, so a refused take leaves
// them as they were.
bool SpeakerAdaptation::learn(const std::vector<int16_t>& audio, const std::vector<std::vector<std::string>>& wordPhones) {
    auto indexOf = [&](const std::string& phone) {
        const auto it = std::find(m_model.basePhones.begin(), m_model.basePhones.end(), phone);
        return it == m_model.basePhones.end() ? -1 : int(it - m_model.basePhones.begin());
    };
    const int silence = indexOf("SIL");
    std::vector<Unit> units;
    if (silence >= 0) units.push_back({silence, true});
    for (const auto& word : wordPhones) {
        for (const auto& phone : word) {
            const int p = indexOf(phone);
            // Silence is placed here and not by the caller: a word that names it is refused, like
            // one with a phone the model lacks.
            if (p < 0 || p == silence) return false;
            units.push_back({p, false});
        }
        // A single optional silence between words lets the speaker pause or run them together.
        if (silence >= 0) units.push_back({silence, true});
    }
    if (units.empty()) return false;
    const auto frames = features(audio);
    const auto states = align(m_model, *m_scorer, frames, units);
    if (states.empty()) return false;
    const int streams = int(m_model.shape.lengths.size()), densities = m_model.shape.densities;
    std::vector<double> post(static_cast<std::size_t>(densities));
    std::vector<float> gauss(static_cast<std::size_t>(densities));
    for (std::size_t t = 0; t < states.size(); ++t) {
        const int state = states[t];
        if (state < 0) continue;  // silence
        const int cb = state / m_model.states;
        for (int s = 0; s < streams; ++s) {
            const float* x = frames[t].data() + m_model.streamOffset(s);
            const int n = m_model.shape.lengths[std::size_t(s)];
            m_scorer->score(cb, s, x, gauss.data());
            double total = kNegInf;
            for (int d = 0; d < densities; ++d) {
                post[std::size_t(d)] = double(m_model.logWeights[m_model.mixture(state, s, d)]) + gauss[std::size_t(d)];
                total = std::max(total, post[std::size_t(d)]);
            }
            double sum = 0;
            // The largest term is taken out before exp, which would give 0 for values such as
            // -1000. For -1000 and -1001 the sum is 1 + 0.368 = 1.368, and the posteriors come out
            // as 0.731 and 0.269.
            for (int d = 0; d < densities; ++d) sum += std::exp(post[std::size_t(d)] - total);
            total += std::log(sum);
            for (int d = 0; d < densities; ++d) {
                const double gamma = std::exp(post[std::size_t(d)] - total);
                if (gamma < kMinPosterior) continue;
                // Filed under the codebook, not the state, so all states of a phone add to the
                // same Gaussians.
                m_stats.occupancy[m_model.mixture(cb, s, d)] += gamma;
                const std::size_t g = m_model.gaussian(cb, s, d);
                for (int k = 0; k < n; ++k) m_stats.sums[g + std::size_t(k)] += gamma * double(x[k]);
            }
        }
        m_stats.frames += 1;
    }
    return true;
}

// Empty until enough speech frames have been learnt. It leaves the statistics alone, so it can be
// asked again after further takes and then covers everything since the last forget.
std::string SpeakerAdaptation::transform() const {
    if (m_stats.frames < kMinFrames) return {};
    return transformText(solveTransforms(m_model, m_stats));
}

}  // namespace termix::speechrec
