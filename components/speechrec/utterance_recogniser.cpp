// One utterance through the grammar search, then, when a phrase won, through the free phone loop
// to see how well the phrase fits the sound; a phone-loop path or a poor fit means "rejected".
#include "utterance_recogniser.h"

#include <cmn.h>
#include <feat.h>
#include <fsg_model.h>
#include <pocketsphinx.h>

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine.h"
#include "grammar.h"

namespace termix::speechrec {

namespace {

constexpr const char* kPhraseSearch = "termix";
constexpr const char* kLoopSearch = "termix-loop";

struct PathScore {
    int32 acoustic = 0;  // the whole path, silences included
    int speechFrames = 0;
};

PathScore pathScore(ps_decoder_t* ps) {
    PathScore out;
    for (ps_seg_t* seg = ps_seg_iter(ps); seg; seg = ps_seg_next(seg)) {
        int32 ascr = 0, lscr = 0, lback = 0;
        ps_seg_prob(seg, &ascr, &lscr, &lback);
        out.acoustic += ascr;
        const char* word = ps_seg_word(seg);
        if (word && word[0] != '<' && word[0] != '+') {
            int sf = 0, ef = 0;
            ps_seg_frames(seg, &sf, &ef);
            out.speechFrames += ef - sf + 1;
        }
    }
    return out;
}

// The share of the loud 10 ms frames (within 30 dB of the loudest) that are voiced: a clear
// pitch period of 2.5 to 12.5 ms (80 to 400 Hz) in the normalised autocorrelation. Speech has
// vowels; hiss and rumble have none, yet a lenient phone loop and a phrase may fit them alike.
double voicedShare(const std::vector<int16_t>& raw) {
    constexpr size_t kHop = 160, kWindow = 320, kMinLag = 40, kMaxLag = 200;
    // Differenced, so that rumble (brown noise), which is correlated at every lag, is not taken
    // for a pitch.
    std::vector<double> pcm(raw.size());
    for (size_t i = 1; i < raw.size(); ++i) pcm[i] = double(raw[i]) - 0.95 * raw[i - 1];
    std::vector<double> energy;
    for (size_t at = 0; at + kWindow + kMaxLag <= pcm.size(); at += kHop) {
        double e = 0;
        for (size_t i = 0; i < kWindow; ++i) e += pcm[at + i] * pcm[at + i];
        energy.push_back(e);
    }
    if (energy.empty()) return 0;
    const double loudest = *std::max_element(energy.begin(), energy.end());
    int loud = 0, voiced = 0;
    for (size_t f = 0; f < energy.size(); ++f) {
        if (energy[f] <= 0 || energy[f] < loudest * 1e-3) continue;
        ++loud;
        const double* x = pcm.data() + f * kHop;
        double best = 0;
        for (size_t lag = kMinLag; lag <= kMaxLag; ++lag) {
            double xy = 0, yy = 0;
            for (size_t i = 0; i < kWindow; ++i) {
                xy += x[i] * x[i + lag];
                yy += x[i + lag] * x[i + lag];
            }
            if (yy > 0) best = std::max(best, xy / std::sqrt(energy[f] * yy));
        }
        if (best > 0.6) ++voiced;
    }
    return loud ? double(voiced) / loud : 0;
}

}  // namespace

// The live cepstral mean moves with every frame decoded: the second pass must start from the
// first's starting point to see the same features, and the next utterance must not see the audio
// twice.
struct UtteranceRecogniser::CmnState {
    std::vector<mfcc_t> mean, sum;
    int32 frames = 0;
    static CmnState save(ps_decoder_t* ps) {
        CmnState s;
        const cmn_t* cmn = ps_get_feat(ps)->cmn_struct;
        if (!cmn) return s;
        s.mean.assign(cmn->cmn_mean, cmn->cmn_mean + cmn->veclen);
        s.sum.assign(cmn->sum, cmn->sum + cmn->veclen);
        s.frames = cmn->nframe;
        return s;
    }
    void restore(ps_decoder_t* ps) const {
        cmn_t* cmn = ps_get_feat(ps)->cmn_struct;
        if (!cmn || size_t(cmn->veclen) != mean.size()) return;
        std::copy(mean.begin(), mean.end(), cmn->cmn_mean);
        std::copy(sum.begin(), sum.end(), cmn->sum);
        cmn->nframe = frames;
    }
};

UtteranceRecogniser::UtteranceRecogniser(std::shared_ptr<Engine> engine, std::vector<ActivePhrase> phrases,
                                         Rejection rejection)
    : m_engine(std::move(engine)), m_phrases(std::move(phrases)), m_rejection(rejection) {}

UtteranceRecogniser::~UtteranceRecogniser() {
    if (m_running) ps_end_utt(m_engine->decoder());
}

bool UtteranceRecogniser::begin() {
    m_lock = std::unique_lock(m_engine->mutex());
    ps_decoder_t* ps = m_engine->decoder();
    std::vector<std::vector<std::string>> words;
    for (const auto& p : m_phrases) words.push_back(p.words);
    fsg_model_t* fsg = buildGrammar(*m_engine, words, m_rejection.enabled, m_rejection.firstPassPhoneLog10);
    // The search keeps its own reference to the grammar.
    const bool ok = ps_set_fsg(ps, kPhraseSearch, fsg) == 0 && ps_set_search(ps, kPhraseSearch) == 0;
    fsg_model_free(fsg);
    m_cmnAtStart = std::make_unique<CmnState>(CmnState::save(ps));
    if (!ok || ps_start_utt(ps) < 0) {
        qWarning("speech recogniser: cannot start decoding");
        m_lock.unlock();
        return false;
    }
    m_running = true;
    return true;
}

void UtteranceRecogniser::feed(const int16_t* samples, size_t count) {
    if (!m_running || !count) return;
    ps_process_raw(m_engine->decoder(), samples, count, FALSE, FALSE);
    if (m_rejection.enabled) m_audio.insert(m_audio.end(), samples, samples + count);
}

std::optional<double> UtteranceRecogniser::fit() {
    ps_decoder_t* ps = m_engine->decoder();
    const PathScore phrase = pathScore(ps);
    const CmnState cmnAtEnd = CmnState::save(ps);
    fsg_model_t* fsg = buildGrammar(*m_engine, {}, true, 0.0);
    // A search takes its beams from the configuration when it is made; the free loop needs far
    // narrower ones than the phrase paths (which must not lose fast speech), or it costs more
    // than the first pass.
    cmd_ln_t* config = ps_get_config(ps);
    const double beam = cmd_ln_float_r(config, "-beam"), pbeam = cmd_ln_float_r(config, "-pbeam"),
                 wbeam = cmd_ln_float_r(config, "-wbeam");
    constexpr double loopBeam = 1e-40;
    cmd_ln_set_float_r(config, "-beam", loopBeam);
    cmd_ln_set_float_r(config, "-pbeam", loopBeam);
    cmd_ln_set_float_r(config, "-wbeam", loopBeam * 1e10);
    const bool ok = ps_set_fsg(ps, kLoopSearch, fsg) == 0 && ps_set_search(ps, kLoopSearch) == 0;
    cmd_ln_set_float_r(config, "-beam", beam);
    cmd_ln_set_float_r(config, "-pbeam", pbeam);
    cmd_ln_set_float_r(config, "-wbeam", wbeam);
    fsg_model_free(fsg);
    if (m_cmnAtStart) m_cmnAtStart->restore(ps);
    if (!ok || ps_start_utt(ps) < 0) {
        qWarning("speech recogniser: cannot start the second pass");
        cmnAtEnd.restore(ps);
        return std::nullopt;
    }
    ps_process_raw(ps, m_audio.data(), m_audio.size(), FALSE, FALSE);
    ps_end_utt(ps);
    const PathScore loop = pathScore(ps);
    cmnAtEnd.restore(ps);
    // Per frame of speech, so that short phrases and long ones are held to the same standard; the
    // larger count, so that a phrase squeezed into a corner of the speech is not excused.
    const int frames = std::max({phrase.speechFrames, loop.speechFrames, 1});
    m_coverage = double(phrase.speechFrames) / std::max(loop.speechFrames, 1);
    m_voiced = voicedShare(m_audio);
    // Acoustic scores are kept in logmath units shifted right by 10 bits.
    return logmath_log_to_log10(m_engine->logmath(), (phrase.acoustic - loop.acoustic) * 1024) / frames;
}

std::optional<size_t> UtteranceRecogniser::judge(const std::string& hypothesis) const {
    std::istringstream in(hypothesis);
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        if (w.rfind("__phone_", 0) == 0) return std::nullopt;  // the phone loop won
        if (auto paren = w.find('('); paren != std::string::npos && paren > 0) w.resize(paren);
        words.push_back(w);
    }
    if (words.empty()) return std::nullopt;
    // Two phrases that fold to the same words: the first activated wins.
    for (size_t i = 0; i < m_phrases.size(); ++i)
        if (m_phrases[i].words == words) return i;
    return std::nullopt;
}

std::string UtteranceRecogniser::partialWords() {
    if (!m_running) return {};
    int32 score = 0;
    const char* hyp = ps_get_hyp(m_engine->decoder(), &score);
    std::string words = hyp ? hyp : "";
    return words.find("__phone_") == std::string::npos ? words : std::string();
}

std::optional<size_t> UtteranceRecogniser::partialPhrase() {
    if (!m_running) return std::nullopt;
    int32 score = 0;
    const char* hyp = ps_get_hyp(m_engine->decoder(), &score);
    return hyp ? judge(hyp) : std::nullopt;
}

RecognitionOutcome UtteranceRecogniser::end() {
    RecognitionOutcome outcome;
    if (!m_running) return outcome;
    ps_decoder_t* ps = m_engine->decoder();
    ps_end_utt(ps);
    m_running = false;
    int32 score = 0;
    const char* hyp = ps_get_hyp(ps, &score);
    outcome.hypothesis = hyp ? hyp : "";
    outcome.phrase = judge(outcome.hypothesis);
    if (outcome.phrase && m_rejection.enabled) {
        outcome.fit = fit();
        outcome.coverage = m_coverage;
        outcome.voiced = m_voiced;
        if (!outcome.fit || *outcome.fit < -m_rejection.marginLog10PerFrame ||
            outcome.coverage < m_rejection.minCoverage || outcome.voiced < m_rejection.minVoiced)
            outcome.phrase.reset();
    }
    m_audio.clear();
    m_lock.unlock();
    return outcome;
}

}  // namespace termix::speechrec
