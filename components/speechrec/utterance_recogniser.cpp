// One utterance through the grammar search and, at the same time on a second decoder, through the
// free phone loop; when a phrase won, each of its words is held against what the loop found over
// the same frames. A phone-loop path, a word that fits poorly or a poor whole means "rejected".
#include "utterance_recogniser.h"

#include <fsg_model.h>
#include <pocketsphinx.h>
#include <ps_search.h>

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <system_error>

#include "engine.h"
#include "grammar.h"
#include "negations.h"
#include "pitch.h"
#include "variant_grammar.h"
#include "voice_detector.h"
#include "word_span_check.h"

namespace termix::speechrec {

namespace {

constexpr const char* kPhraseSearch = "termix";
constexpr const char* kLoopSearch = "termix-loop";
constexpr const char* kRivalSearch = "termix-rivals";

struct PathScore {
    int32 acoustic = 0;  // the whole path, silences included
    int speechFrames = 0;
    std::vector<PathSegment> segments;
    // The start of the first segment that is not silence (a word or a phone); -1: none.
    int firstSound() const {
        for (const auto& s : segments)
            if (s.speech) return s.start;
        return -1;
    }
};

// The phones of a dictionary entry ("word" or "word(2)"); 0 when the decoder has none.
std::size_t phoneCount(ps_decoder_t* ps, const std::string& entry) {
    char* p = ps_lookup_word(ps, entry.c_str());
    if (!p) return 0;
    const std::size_t n = std::size_t(std::count(p, p + std::strlen(p), ' ') + 1);
    std::free(p);
    return n;
}

PathScore pathScore(ps_decoder_t* ps) {
    PathScore out;
    for (ps_seg_t* seg = ps_seg_iter(ps); seg; seg = ps_seg_next(seg)) {
        int32 ascr = 0, lscr = 0, lback = 0;
        ps_seg_prob(seg, &ascr, &lscr, &lback);
        out.acoustic += ascr;
        const char* word = ps_seg_word(seg);
        PathSegment s;
        s.word = word ? word : "";
        ps_seg_frames(seg, &s.start, &s.end);
        s.acoustic = ascr;
        s.speech = word && word[0] != '<' && word[0] != '+';
        if (s.speech) out.speechFrames += s.end - s.start + 1;
        out.segments.push_back(std::move(s));
    }
    // The decoder numbers frames from its first utterance on; the path covers this one whole,
    // from the first frame searched (DecoderFrames places that one in the audio).
    if (!out.segments.empty()) {
        const int first = out.segments.front().start;
        for (auto& s : out.segments) s.start -= first, s.end -= first;
    }
    return out;
}

// A decoding of the whole utterance at once may drop another stretch of silence first than the
// live one did (its voice detection has heard the utterance by then): the first sound, where both
// paths have one, is put where the live decoding found it.
int batchOffset(int liveOffset, int liveSound, int batchSound) {
    return liveSound >= 0 && batchSound >= 0 ? std::max(0, liveOffset + liveSound - batchSound) : liveOffset;
}

// The loop's acoustic score over frames [start, end]: each loop segment counts by its overlap
// (its score spread evenly over its frames; a phone lasts a few frames, so the error is small).
double loopScoreOver(const std::vector<PathSegment>& loop, int start, int end) {
    double sum = 0;
    for (const auto& s : loop) {
        const int from = std::max(start, s.start), to = std::min(end, s.end);
        if (from > to) continue;
        sum += double(s.acoustic) * (to - from + 1) / (s.end - s.start + 1);
    }
    return sum;
}

using Spans = std::vector<std::pair<int, int>>;  // frames, inclusive

bool inSpans(const Spans& spans, int frame) {
    return std::any_of(spans.begin(), spans.end(), [frame](const auto& s) { return frame >= s.first && frame <= s.second; });
}

// The utterance's first 200 ms, in its pre-roll: the noise before the speech.
constexpr size_t kLeadFrames = 20;

// Frames beside the neighbours of a word decoded in their context.
constexpr int kContextEdgeFrames = 5;

// The spans' judgements: those the same as one decoded while the learner paused taken from
// there, the rest judged now (judge(rest)); reused: how many were taken.
template <typename Span, typename Judgement, typename Same, typename Judge>
std::vector<Judgement> reusingEarly(const std::vector<Span>& spans, const std::vector<Span>& early,
                                    const std::vector<Judgement>& earlyJudged, const Same& same, const Judge& judge,
                                    std::size_t& reused) {
    std::vector<std::optional<Judgement>> known(spans.size());
    std::vector<Span> rest;
    for (std::size_t k = 0; k < spans.size(); ++k) {
        const auto it = std::find_if(early.begin(), early.end(), [&](const Span& e) { return same(e, spans[k]); });
        if (it != early.end() && size_t(it - early.begin()) < earlyJudged.size())
            known[k] = earlyJudged[size_t(it - early.begin())];
        else
            rest.push_back(spans[k]);
    }
    const std::vector<Judgement> late = judge(rest);
    reused = spans.size() - rest.size();
    std::vector<Judgement> out;
    out.reserve(spans.size());
    for (std::size_t k = 0, r = 0; k < spans.size(); ++k) out.push_back(known[k] ? *known[k] : late[r++]);
    return out;
}

// The utterance's quiet start a span's decoding hears first: up to the rejection's lead, ending
// 5 frames before the first word.
int spanLead(const std::vector<WordScore>& words, const Rejection& r) {
    return std::min(r.spanLeadFrames, words.front().startFrame - 5);
}

// The median of the first count frame levels, dB.
double medianLevel(const std::vector<double>& levels, size_t count) {
    std::vector<double> lead(levels.begin(), levels.begin() + std::ptrdiff_t(count));
    std::nth_element(lead.begin(), lead.begin() + std::ptrdiff_t(count / 2), lead.end());
    return lead[count / 2];
}

// The level of the loudest tenth of the frames from loudFrom on, less the median of the first
// leadFrames (the noise before the speech), in dB.
double loudOverLeadDb(std::vector<double> levels, size_t leadFrames, size_t loudFrom) {
    const double lead = medianLevel(levels, leadFrames);
    const auto from = levels.begin() + std::ptrdiff_t(loudFrom);
    const auto loud = from + std::ptrdiff_t((levels.end() - from) * 9 / 10);
    std::nth_element(from, loud, levels.end());
    return *loud - lead;
}

}  // namespace

double speechOverNoiseDb(const std::vector<int16_t>& raw) {
    std::vector<double> levels = frameLevels(raw);
    if (levels.size() < 2 * kLeadFrames) return 0;
    return loudOverLeadDb(std::move(levels), kLeadFrames, 0);
}

std::vector<bool> loudFrames(const std::vector<int16_t>& raw) {
    const std::vector<double> levels = frameLevels(raw);
    if (levels.empty()) return {};
    std::vector<double> sorted = levels;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 10, sorted.end());
    double floor = sorted[sorted.size() / 10];
    // Not below the noise heard before the speech (less the 3 dB a steady noise's quietest tenth
    // lies under its median): a noise that stops with the speech, or a microphone that gates its
    // silence to nothing, would make all of that noise loud.
    if (levels.size() >= 2 * kLeadFrames) floor = std::max(floor, medianLevel(levels, kLeadFrames) - 3);
    const double loudest = *std::max_element(levels.begin(), levels.end());
    const double loud = std::max(floor + 10, loudest - 25);
    std::vector<bool> out(levels.size());
    for (size_t f = 0; f < levels.size(); ++f) out[f] = levels[f] >= loud;
    return out;
}

namespace {

// The onset's level over the pre-roll before it, and the pre-roll's own (median) level; nullopt
// with fewer than kOnsetNoiseFrames of pre-roll.
struct OnsetLevels {
    double overNoiseDb = 0;
    std::optional<double> noiseDb;
};

OnsetLevels onsetLevels(const std::vector<int16_t>& pcm, size_t preRollFrames) {
    std::vector<double> levels = frameLevels(pcm);
    if (preRollFrames < kOnsetNoiseFrames || levels.size() <= preRollFrames) return {};
    const double noise = medianLevel(levels, preRollFrames);
    return {loudOverLeadDb(std::move(levels), preRollFrames, preRollFrames), noise};
}

}  // namespace

double onsetOverNoiseDb(const std::vector<int16_t>& pcm, size_t preRollFrames) {
    return onsetLevels(pcm, preRollFrames).overNoiseDb;
}

namespace {

// The words' frames widened by 80 ms: word edges are soft.
Spans nearWords(const Spans& words) {
    Spans near;
    for (const auto& [from, to] : words) near.emplace_back(from - 8, to + 8);
    return near;
}

// The share of the utterance's loud frames that the words cover (or come near).
double loudCoverage(const std::vector<bool>& loud, const Spans& near) {
    int all = 0, covered = 0;
    for (size_t f = 0; f < loud.size(); ++f) {
        if (!loud[f]) continue;
        ++all;
        covered += inSpans(near, int(f)) ? 1 : 0;
    }
    return all ? double(covered) / all : 0;
}

// The share of the words' loud 10 ms frames (within 30 dB of the loudest) that are voiced: a clear
// pitch period of 2.5 to 12.5 ms (80 to 400 Hz) in the normalised autocorrelation. Speech has
// vowels; hiss and rumble have none, yet a lenient phone loop and a phrase may fit them alike.
// Only the words' frames count: in steady noise most loud frames are the noise around them.
double voicedShare(const Pitch& pitch, const Spans& only) {
    int loud = 0, voiced = 0;
    for (size_t f = 0; f < pitch.frames(); ++f) {
        if (!pitch.loud(f) || !inSpans(only, int(f))) continue;
        ++loud;
        voiced += pitch.voiced(f) ? 1 : 0;
    }
    return loud ? double(voiced) / loud : 0;
}

}  // namespace

bool wordsTakeUpTheSpeech(double coverage, int outsideSpeechMs, const Rejection& r) {
    return coverage >= r.minCoverage && outsideSpeechMs <= r.maxOutsideSpeechMs &&
           !(coverage < r.partCoverage && outsideSpeechMs > r.maxPartOutsideSpeechMs);
}

WordStretch stretchIntoPauses(const std::vector<PathSegment>& path, size_t k, const std::function<bool(int)>& isSpoken) {
    const PathSegment& word = path[k];
    WordStretch out{word.start, word.end, double(word.acoustic)};
    auto wordIn = [&](size_t from, size_t to) {
        return std::any_of(path.begin() + std::ptrdiff_t(from), path.begin() + std::ptrdiff_t(to),
                           [](const PathSegment& s) { return s.speech; });
    };
    // A pause's share of the acoustic score, spread evenly over its frames as the loop's is.
    auto share = [](const PathSegment& pause, int frames) {
        return double(pause.acoustic) * frames / (pause.end - pause.start + 1);
    };
    if (k + 1 < path.size() && !path[k + 1].speech && wordIn(k + 2, path.size())) {
        const PathSegment& pause = path[k + 1];
        int n = 0;
        while (pause.start + n <= pause.end && isSpoken(pause.start + n)) ++n;
        out.to += n;
        out.acoustic += share(pause, n);
    }
    if (k > 0 && !path[k - 1].speech && wordIn(0, k - 1)) {
        const PathSegment& pause = path[k - 1];
        int n = 0;
        while (pause.end - n >= pause.start && isSpoken(pause.end - n)) ++n;
        out.from -= n;
        out.acoustic += share(pause, n);
    }
    return out;
}

bool wordFitsItsFrames(double scorePerFrame, int frames, size_t position, const Rejection& r) {
    const double margin = r.wordMarginLog10PerFrame + (position == 0 ? r.firstWordExtraLog10PerFrame : 0.0);
    return scorePerFrame * frames >= -(margin * frames + r.wordAllowanceLog10);
}

bool squeezedOut(const WordScore& w, size_t position, double speechOverNoiseDb, const Rejection& r) {
    return position > 0 && w.score && w.fewestFrames > 0 && w.endFrame - w.startFrame + 1 <= w.fewestFrames &&
           speechOverNoiseDb >= r.squeezedMinSpeechOverNoiseDb && *w.score < -r.squeezedWordMarginLog10PerFrame;
}

int speechOutside(const std::vector<bool>& loud, const std::vector<bool>& voiced,
                         const std::vector<std::pair<int, int>>& near) {
    int total = 0;
    size_t f = 0;
    while (f < loud.size()) {
        if (!loud[f] || inSpans(near, int(f))) {
            ++f;
            continue;
        }
        // A run: loud frames outside the words, bridging short quiet gaps (a stop's closure).
        const size_t start = f;
        size_t last = f;
        int loudCount = 0, voicedCount = 0;
        for (size_t g = f; g < loud.size() && g <= last + kOutsideGapFrames + 1 && !inSpans(near, int(g)); ++g) {
            if (!loud[g]) continue;
            last = g;
            ++loudCount;
            voicedCount += g < voiced.size() && voiced[g] ? 1 : 0;
        }
        if (voicedCount >= kOutsideVoicedShare * loudCount) total += int(last - start + 1);
        f = last + 1;
    }
    return total;
}


UtteranceRecogniser::UtteranceRecogniser(std::shared_ptr<Engine> engine, std::vector<ActivePhrase> phrases,
                                         Rejection rejection, std::vector<std::vector<std::string>> competitors)
    : m_engine(std::move(engine)), m_phrases(std::move(phrases)), m_rejection(rejection) {
    if (!m_rejection.enabled) return;  // threshold 0: the nearest active phrase, whatever was said
    for (auto& words : competitors) {
        const bool active = std::any_of(m_phrases.begin(), m_phrases.end(), [&](const ActivePhrase& p) { return p.words == words; });
        const bool seen = std::find(m_competitors.begin(), m_competitors.end(), words) != m_competitors.end();
        if (!words.empty() && !active && !seen) m_competitors.push_back(std::move(words));
    }
}

// The words that may be said in place of each word of each active phrase: the engine's competitor
// words for it (the lesson's own words among them when they sound alike or are frequent).
std::vector<PhraseVariants> UtteranceRecogniser::nearMissVariants() {
    std::vector<PhraseVariants> out;
    for (const auto& p : m_phrases) {
        PhraseVariants v{p.words, {}, {}, {}};
        for (const auto& word : p.words) {
            const NearWordChoice& near = m_engine->nearWords(word);
            v.alternatives.push_back(near.words);
            v.soundAlike.push_back(near.neighbours);
            v.opposites.push_back(near.opposites);
        }
        out.push_back(std::move(v));
    }
    return out;
}

UtteranceRecogniser::~UtteranceRecogniser() {
    if (m_early.joinable()) m_early.join();
    if (m_loopFinished.valid()) m_loopFinished.wait();
    if (m_rivalsRunning) ps_end_utt(m_engine->competitorDecoder({}));
    if (m_loopRunning) ps_end_utt(m_engine->loopDecoder());
    if (m_running) ps_end_utt(m_engine->decoder());
}

bool UtteranceRecogniser::begin(const std::vector<int16_t>& onset, size_t preRollFrames) {
    const OnsetLevels onsetLevel = onsetLevels(onset, preRollFrames);
    m_onsetOverNoiseDb = onsetLevel.overNoiseDb;
    const std::optional<double> floorDb = onsetLevel.noiseDb;
    m_lock = std::unique_lock(m_engine->mutex());
    m_engine->awaitVoice(m_lock);
    // The near-miss variants need every active word's competitors: a learner's speech starts long
    // after the lesson opened, but a verdict must never depend on how long the choice took.
    if (m_rejection.enabled) m_engine->awaitNearWords(m_lock);
    ps_decoder_t* ps = m_engine->decoder();
    std::vector<std::vector<std::string>> words;
    for (const auto& p : m_phrases) words.push_back(p.words);
    fsg_model_t* fsg = buildGrammar(*m_engine, words, m_rejection.enabled, m_rejection.firstPassPhoneLog10);
    // The search keeps its own reference to the grammar.
    const bool ok = ps_set_fsg(ps, kPhraseSearch, fsg) == 0 && ps_set_search(ps, kPhraseSearch) == 0;
    fsg_model_free(fsg);
    m_cmnAtStart = std::make_unique<CepstralMean>(CepstralMean::save(ps));
    m_blocks.clear();
    m_ownMeanDue = m_rejection.enabled && m_rejection.ownMeanFrames > 0 && m_cmnAtStart->frames == 0;
    m_meanShift.reset();
    m_levelShift.reset();
    m_ownMean = {};
    if (m_cmnAtStart->frames > 0) m_ownMean.start(ps);
    // The noise before the speech far from the last take's: another room, also for a word too
    // short to be told by its own mean.
    // Below -70 dBFS a room is quiet however quiet: a quiet take's recorded hiss against digital
    // silence is no change of room (the words set's quiet takes set it off).
    constexpr double kQuietRoomDb = -70;
    const std::optional<double> lastFloorDb = m_engine->noiseFloorDb();
    m_floorChanged = m_rejection.enabled && m_rejection.noiseFloorShiftDb > 0 && m_cmnAtStart->frames > 0 && floorDb &&
                     lastFloorDb &&
                     std::abs(std::max(*floorDb, kQuietRoomDb) - std::max(*lastFloorDb, kQuietRoomDb)) >
                         m_rejection.noiseFloorShiftDb;
    if (floorDb) m_engine->setNoiseFloorDb(*floorDb);
    if (!ok || ps_start_utt(ps) < 0) {
        qWarning("speech recogniser: cannot start decoding");
        m_lock.unlock();
        return false;
    }
    m_running = true;
    // The free phone loop runs beside the phrases on its own decoder, from the same cepstral mean,
    // so that its work is done by the time the utterance ends.
    if (ps_decoder_t* loop = m_rejection.enabled ? m_engine->loopDecoder() : nullptr) {
        bool ready = ps_get_fsg(loop, kLoopSearch) != nullptr;  // made once: it depends on the phones alone
        if (!ready) {
            fsg_model_t* loopFsg = buildGrammar(*m_engine, {}, true, 0.0, ps_get_logmath(loop));
            ready = ps_set_fsg(loop, kLoopSearch, loopFsg) == 0;
            fsg_model_free(loopFsg);
        }
        m_cmnAtStart->restore(loop);
        m_loopRunning = ready && ps_set_search(loop, kLoopSearch) == 0 && ps_start_utt(loop) >= 0;
    }
    // The active phrases with their near-miss variants beside the lesson's other phrases, no
    // loop, on a decoder of their own.
    if (m_rejection.enabled) {
        const std::vector<PhraseVariants> variants = nearMissVariants();
        std::vector<std::vector<std::string>> all = words;
        for (const auto& v : variants) all.insert(all.end(), v.alternatives.begin(), v.alternatives.end());
        all.insert(all.end(), m_competitors.begin(), m_competitors.end());
        if (ps_decoder_t* rivals = m_engine->competitorDecoder(all)) {
            const VariantCosts costs = variantCostsFor(m_rejection, m_onsetOverNoiseDb);
            fsg_model_t* rivalFsg = buildVariantGrammar(ps_get_logmath(rivals), variants, m_competitors, costs);
            const bool set = ps_set_fsg(rivals, kRivalSearch, rivalFsg) == 0 && ps_set_search(rivals, kRivalSearch) == 0;
            fsg_model_free(rivalFsg);
            m_cmnAtStart->restore(rivals);
            m_rivalsRunning = set && ps_start_utt(rivals) >= 0;
        }
    }
    // The span decoders are made and given the words now, not after the utterance.
    if (m_rejection.enabled && m_rejection.rivalCheck) {
        std::vector<std::string> spanWords;
        for (const auto& p : m_phrases)
            for (const auto& word : p.words) {
                spanWords.push_back(word);
                // Its rivals, and its opposites, which the checks between neighbours decode for a
                // word too short for rivals as well (they are mostly among the rivals already).
                const NearWordChoice& near = m_engine->nearWords(word);
                spanWords.insert(spanWords.end(), near.rivals.begin(), near.rivals.end());
                const auto opposites = near.oppositeWords();
                spanWords.insert(spanWords.end(), opposites.begin(), opposites.end());
            }
        for (std::size_t i = 0; i < Engine::kSpanDecoders; ++i) m_engine->spanDecoder(i, spanWords);
    }
    return true;
}

void UtteranceRecogniser::feed(const int16_t* samples, size_t count) {
    if (!m_running || !count) return;
    // One least significant bit of dither (digital silence has no logarithm), the same for the
    // same utterance every time: the decoder's own dither draws on a generator shared by every
    // decoder in the process and seeded from the clock, so that one file's verdict changed from
    // run to run, build to build and with whatever was decoded before.
    m_dithered.assign(samples, samples + count);
    addDither(m_dithered, m_ditherState);
    // Fed in the caller's blocks (how the input is split changes the scores); the
    // frame counts after each block show which audio frames the decoders searched.
    m_fedSamples += count;
    ps_decoder_t* ps = m_engine->decoder();
    ps_process_raw(ps, m_dithered.data(), count, FALSE, FALSE);
    m_frames.fed(int(m_fedSamples / kFrameSamples), ps_get_n_frames(ps) - 1);
    bool shifted = false;  // heard through another microphone, room or voice than the takes before
    if (m_cmnAtStart->frames > 0 && !m_meanShift && m_ownMean.tracking()) {
        m_ownMean.fed(ps);
        if (ps_get_n_frames(ps) - 1 >= m_rejection.ownMeanFrames) {
            measureShift();
            shifted = meanShifted() || m_floorChanged;
            m_floorChanged = false;
        }
    }
    if (m_loopRunning) {
        ps_decoder_t* loop = m_engine->loopDecoder();
        ps_process_raw(loop, m_dithered.data(), count, FALSE, FALSE);
        m_loopFrames.fed(int(m_fedSamples / kFrameSamples), ps_get_n_frames(loop) - 1);
    }
    if (m_rivalsRunning) ps_process_raw(m_engine->competitorDecoder({}), m_dithered.data(), count, FALSE, FALSE);
    if (m_rejection.enabled) {
        m_audio.insert(m_audio.end(), m_dithered.begin(), m_dithered.end());
        m_blocks.push_back(count);
    }
    if (m_ownMeanDue && ps_get_n_frames(ps) - 1 >= m_rejection.ownMeanFrames) startAgainFromOwnMean();
    if (shifted) {
        forgetTheTakesBefore();
        startAgainFromOwnMean();
    }
}

void UtteranceRecogniser::measureShift() {
    const std::vector<float> own = m_ownMean.mean();
    if (own.empty() || own.size() != m_cmnAtStart->mean.size()) return;
    std::vector<float> a(own.begin() + 1, own.end()), b(m_cmnAtStart->mean.begin() + 1, m_cmnAtStart->mean.end());
    m_meanShift = meanDistance(a, b);
    m_levelShift = double(own[0]) - m_cmnAtStart->mean[0];
}

bool UtteranceRecogniser::meanShifted() const {
    if (!m_rejection.enabled || !m_meanShift || !m_levelShift) return false;
    return (m_rejection.meanShiftLimit > 0 && *m_meanShift > m_rejection.meanShiftLimit) ||
           (m_rejection.levelShiftLimit > 0 && std::abs(*m_levelShift) > m_rejection.levelShiftLimit);
}

void UtteranceRecogniser::forgetTheTakesBefore() {
    if (m_early.joinable()) m_early.join();
    m_earlySpans.clear();
    m_earlyContext.clear();
    m_earlyJudged.clear();
    m_earlyContextJudged.clear();
    m_meanAtPause.reset();  // its sums hold the takes before
    m_engine->forgetVoice(m_lock);
}

void UtteranceRecogniser::startAgainFromOwnMean() {
    m_ownMeanDue = false;
    ps_decoder_t* ps = m_engine->decoder();
    ps_end_utt(ps);
    m_cmnAtStart->restore(ps);
    if (!decodeWithItsOwnMean(ps, m_audio)) {
        m_running = false;
        return;
    }
    const CepstralMean own = CepstralMean::save(ps);
    // The decoders hold the mean with no frames behind it: the mean this utterance leaves for the
    // next is then its own, the frames heard so far not counted twice.
    CepstralMean fresh = own;
    std::fill(fresh.sum.begin(), fresh.sum.end(), 0.0f);
    fresh.frames = 0;
    auto again = [&](ps_decoder_t* d, DecoderFrames* frames) {
        fresh.restore(d);
        if (ps_start_utt(d) < 0) return false;
        DecoderFrames placed;
        size_t at = 0;
        for (size_t n : m_blocks) {
            ps_process_raw(d, m_audio.data() + at, n, FALSE, FALSE);
            at += n;
            placed.fed(int(at / kFrameSamples), ps_get_n_frames(d) - 1);
        }
        if (frames) *frames = placed;
        return true;
    };
    m_running = again(ps, &m_frames);
    if (m_loopRunning) {
        ps_decoder_t* loop = m_engine->loopDecoder();
        ps_end_utt(loop);
        m_loopRunning = again(loop, &m_loopFrames);
    }
    if (m_rivalsRunning) {
        ps_decoder_t* rivals = m_engine->competitorDecoder({});
        ps_end_utt(rivals);
        m_rivalsRunning = again(rivals, nullptr);
    }
    // Judged from here as a later utterance is, from the mean it started with.
    *m_cmnAtStart = own;
}

int UtteranceRecogniser::finishLoop() {
    ps_decoder_t* loopDecoder = m_engine->loopDecoder();
    ps_end_utt(loopDecoder);
    // The loop's voice detection need not drop the frames the phrase decoder's did (each has its
    // own state, from what it heard before): both paths are compared in the audio's frames.
    int loopOffset = m_loopFrames.firstAudioFrame();
    if (m_batch) {  // the first utterance, again with its own mean, as the phrase pass was
        const int liveSound = pathScore(loopDecoder).firstSound();
        m_cmnAtStart->restore(loopDecoder);
        if (!decodeWithItsOwnMean(loopDecoder, m_audio)) return -1;
        loopOffset = batchOffset(loopOffset, liveSound, pathScore(loopDecoder).firstSound());
    }
    return loopOffset;
}

std::optional<double> UtteranceRecogniser::fit(std::vector<WordScore>& words) {
    ps_decoder_t* ps = m_engine->decoder();
    PathScore phrase = pathScore(ps);
    ps_decoder_t* loopDecoder = m_engine->loopDecoder();
    if ((!m_loopRunning && !m_loopFinished.valid()) || !loopDecoder) {
        qWarning("speech recogniser: the free phone loop did not run");
        return std::nullopt;
    }
    const int loopOffset = m_loopFinished.valid() ? m_loopFinished.get() : finishLoop();
    m_loopRunning = false;
    if (loopOffset < 0) return std::nullopt;
    PathScore loop = pathScore(loopDecoder);
    // Both paths in the audio's frames, as the loud frames are.
    for (auto& s : loop.segments) s.start += loopOffset, s.end += loopOffset;
    for (auto& s : phrase.segments) s.start += m_audioOffset, s.end += m_audioOffset;
    // Per frame of speech, so that short phrases and long ones are held to the same standard; the
    // larger count, so that a phrase squeezed into a corner of the speech is not excused.
    const int frames = std::max({phrase.speechFrames, loop.speechFrames, 1});
    Spans spans;
    for (const auto& seg : phrase.segments)
        if (seg.speech) spans.emplace_back(seg.start, seg.end);
    const std::vector<bool> loud = loudFrames(m_audio);
    m_speechOverNoiseDb = speechOverNoiseDb(m_audio);
    const Spans near = nearWords(spans);
    m_coverage = loudCoverage(loud, near);
    const Pitch pitch(m_audio);
    m_voiced = voicedShare(pitch, spans);
    // Pitch only where it decides: the loud frames outside the words.
    std::vector<bool> voiced(loud.size());
    for (size_t f = 0; f < loud.size(); ++f) voiced[f] = loud[f] && !inSpans(near, int(f)) && pitch.voiced(f);
    m_outsideMs = 10 * speechOutside(loud, voiced, near);
    // Acoustic scores are kept in logmath units shifted right by 10 bits; scaled as doubles, since
    // the sum over a long utterance times 1024 overflows an int.
    const double log10PerUnit = logmath_log_to_log10(m_engine->logmath(), 1024);
    auto log10Of = [log10PerUnit](double score) { return score * log10PerUnit; };
    words.clear();
    // Pitch is worked out per frame on demand: only the pauses' frames beside words are asked.
    auto spoken = [&](int f) { return f >= 0 && size_t(f) < loud.size() && loud[size_t(f)] && pitch.voiced(size_t(f)); };
    const std::vector<PathSegment>& path = phrase.segments;
    m_wordEntries.clear();
    for (size_t k = 0; k < path.size(); ++k) {
        const auto& seg = path[k];
        if (!seg.speech) continue;
        m_wordEntries.push_back(seg.word);
        WordScore w;
        w.word = seg.word.substr(0, seg.word.find('('));
        w.startFrame = seg.start;
        w.endFrame = seg.end;
        w.fewestFrames = fewestFrames(seg.word);
        const WordStretch stretch = stretchIntoPauses(path, k, spoken);
        w.score = log10Of(stretch.acoustic - loopScoreOver(loop.segments, stretch.from, stretch.to)) /
                  (stretch.to - stretch.from + 1);
        words.push_back(std::move(w));
    }
    return log10Of(phrase.acoustic - loop.acoustic) / frames;
}

int UtteranceRecogniser::fewestFrames(const std::string& entry) const {
    return int(phoneCount(m_engine->decoder(), entry)) * m_engine->emittingStates();
}

std::vector<WordSpan> UtteranceRecogniser::rivalSpans(const std::vector<WordScore>& words, int frames,
                                                      std::vector<std::size_t>& of) {
    std::vector<WordSpan> spans;
    of.clear();
    // The word's frames, the silence the alignment put beside it (a changed word may have been
    // pushed partly into it), and a little of the neighbours (word edges are soft).
    auto add = [&](std::size_t i, std::vector<std::string> rivals, std::vector<std::string> opposites) {
        const WordScore& w = words[i];
        const int before = i > 0 ? words[i - 1].endFrame + 1 : 0;
        const int after = i + 1 < words.size() ? words[i + 1].startFrame - 1 : frames - 1;
        WordSpan span;
        span.word = w.word;
        span.rivals = std::move(rivals);
        span.opposites = std::move(opposites);
        span.from = std::max({0, before - m_rejection.spanContextFrames, w.startFrame - m_rejection.spanReachFrames});
        span.to = std::min({frames - 1, after + m_rejection.spanContextFrames, w.endFrame + m_rejection.spanReachFrames});
        span.wordFrames = w.endFrame - w.startFrame + 1;
        span.leadFrames = spanLead(words, m_rejection);
        spans.push_back(std::move(span));
        of.push_back(i);
    };
    // A short word is held against its partner across the negation alone, after all the long
    // words' spans (so that those go to the same span decoders as without them): a short span fits
    // another short word of the opposite meaning as well as the word ("bad" for "good" at the
    // onset, "there" for "here").
    std::vector<std::pair<std::size_t, std::vector<std::string>>> shortOnes;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const WordScore& w = words[i];
        // A short span cannot tell near words apart: short function words said in their weak
        // form ("at" as "ut") fit other short words better. A word of four phones or more is
        // held against its rivals however short the alignment made it (a changed word is often
        // squeezed).
        const std::size_t phones = phoneCount(m_engine->decoder(), w.word);
        const NearWordChoice& near = m_engine->nearWords(w.word);
        if (w.endFrame - w.startFrame + 1 < m_rejection.rivalMinFrames && phones < 4) {
            std::vector<std::string> partners;
            const auto negated = negationPartners(w.word);
            for (auto& o : near.oppositeWords())
                if (std::find(negated.begin(), negated.end(), o) != negated.end()) partners.push_back(std::move(o));
            if (!partners.empty()) shortOnes.emplace_back(i, std::move(partners));
            continue;
        }
        if (!near.rivals.empty()) add(i, near.rivals, near.oppositeWords());
    }
    for (auto& [i, partners] : shortOnes) add(i, {}, std::move(partners));
    return spans;
}

void UtteranceRecogniser::speechPaused() {
    // The running mean the next utterance starts from is this one's as the learner stopped: the
    // silence the take then waits through would pull it towards silence at every utterance.
    if (m_running) m_meanAtPause = CepstralMean::save(m_engine->decoder());
    if (!m_running || m_early.joinable() || !m_rejection.enabled || !m_rejection.rivalCheck || !m_cmnAtStart ||
        m_cmnAtStart->frames == 0)  // a first utterance not started again is judged with a mean known only at its end
        return;
    ps_decoder_t* ps = m_engine->decoder();
    int32 score = 0;
    const char* hyp = ps_get_hyp(ps, &score);
    if (!hyp || !judge(hyp)) return;
    // The words as the path so far places them; the spans decoded now are used at the end when
    // the final path places them the same.
    std::vector<WordScore> words;
    for (const auto& seg : pathScore(ps).segments) {
        if (!seg.speech) continue;
        WordScore w;
        w.word = seg.word.substr(0, seg.word.find('('));
        w.startFrame = seg.start + m_frames.firstAudioFrame();
        w.endFrame = seg.end + m_frames.firstAudioFrame();
        w.fewestFrames = fewestFrames(seg.word);
        words.push_back(std::move(w));
    }
    std::vector<std::size_t> of;
    const int frames = int(m_audio.size() / kFrameSamples);
    m_earlySpans = rivalSpans(words, frames, of);
    std::size_t absences = 0;
    if (m_rejection.contextCheck) m_earlyContext = contextSpans(words, frames, of, absences);
    // Only spans whose audio is all there (the last word's reach included; the short words' spans
    // come after the long words', so the last span need not be the latest).
    const auto incomplete = [frames](const auto& spans) {
        return std::any_of(spans.begin(), spans.end(), [frames](const auto& s) { return s.to >= frames - 1; });
    };
    if (incomplete(m_earlySpans)) m_earlySpans.clear();
    if (incomplete(m_earlyContext)) m_earlyContext.clear();
    if (m_earlySpans.empty() && m_earlyContext.empty()) return;
    m_earlyAudio = m_audio;
    // The span decoders are this utterance's (the engine's lock is held); end() joins.
    m_early = std::thread([this] {
        m_earlyJudged = judgeSpans(*m_engine, *m_cmnAtStart, m_earlyAudio, m_earlySpans);
        m_earlyContextJudged = speechrec::judgeInContext(*m_engine, *m_cmnAtStart, m_earlyAudio, m_earlyContext);
    });
}

void UtteranceRecogniser::judgeAgainstRivals(std::vector<WordScore>& words, const CepstralMean& mean) {
    if (m_early.joinable()) m_early.join();
    std::vector<std::size_t> of;
    const std::vector<WordSpan> spans = rivalSpans(words, int(m_audio.size() / kFrameSamples), of);
    // Decoded while the learner paused, where the final path places the word the same.
    const std::vector<SpanJudgement> judged = reusingEarly(
        spans, m_earlySpans, m_earlyJudged, std::equal_to<WordSpan>{},
        [&](const std::vector<WordSpan>& rest) { return judgeSpans(*m_engine, mean, m_audio, rest); }, m_earlyDecoded);
    for (std::size_t k = 0; k < spans.size(); ++k) {
        const SpanJudgement& j = judged[k];
        words[of[k]].rivalScore = j.score;
        words[of[k]].rival = j.rival;
        words[of[k]].oppositeScore = j.oppositeScore;
        words[of[k]].opposite = j.opposite;
    }
}

std::vector<ContextSpan> UtteranceRecogniser::contextSpans(const std::vector<WordScore>& words, int frames,
                                                           std::vector<std::size_t>& of, std::size_t& absences) const {
    std::vector<ContextSpan> spans;
    of.clear();
    // Word i between its neighbours (those there are) against `instead` in its place, or nothing.
    auto add = [&](std::size_t i, const std::vector<std::string>& instead, double costLog10) {
        const WordScore& w = words[i];
        auto path = [&](const std::vector<std::string>& middle) {
            std::vector<std::string> p;
            if (i > 0) p.push_back(words[i - 1].word);
            p.insert(p.end(), middle.begin(), middle.end());
            if (i + 1 < words.size()) p.push_back(words[i + 1].word);
            return p;
        };
        ContextSpan span;
        span.words = path({w.word});
        if (instead.empty()) span.instead.push_back(path({}));
        for (const auto& o : instead) span.instead.push_back(path({o}));
        span.insteadCostLog10 = costLog10;
        // The neighbours whole (else the silence the word may reach into), and a little beside.
        const int from = i > 0 ? words[i - 1].startFrame : w.startFrame - m_rejection.spanReachFrames;
        const int to = i + 1 < words.size() ? words[i + 1].endFrame : w.endFrame + m_rejection.spanReachFrames;
        span.from = std::max(0, from - kContextEdgeFrames);
        span.to = std::min(frames - 1, to + kContextEdgeFrames);
        span.leadFrames = spanLead(words, m_rejection);
        spans.push_back(std::move(span));
        of.push_back(i);
    };
    // Short words against their absence first, then words against their opposites.
    for (std::size_t i = 1; i + 1 < words.size(); ++i) {
        const WordScore& w = words[i];
        if (w.fewestFrames > 0 &&
            w.endFrame - w.startFrame + 1 <= m_rejection.presenceMaxFramesOverFewest * w.fewestFrames)
            add(i, {}, m_rejection.presenceMarginLog10);
    }
    absences = spans.size();
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto opposites = m_engine->nearWords(words[i].word).oppositeWords();
        const int own = words[i].endFrame - words[i].startFrame + 1;
        if (!opposites.empty()) add(i, opposites, m_rejection.oppositeInContextMarginLog10PerFrame * std::max(own, 1));
    }
    return spans;
}

void UtteranceRecogniser::judgeInContext(std::vector<WordScore>& words, const CepstralMean& mean) {
    std::vector<std::size_t> of;
    std::size_t absences = 0;
    const std::vector<ContextSpan> spans = contextSpans(words, int(m_audio.size() / kFrameSamples), of, absences);
    // Decoded while the learner paused, where the final path places the stretch the same.
    const std::vector<ContextJudgement> judged = reusingEarly(
        spans, m_earlyContext, m_earlyContextJudged, std::equal_to<ContextSpan>{},
        [&](const std::vector<ContextSpan>& rest) { return speechrec::judgeInContext(*m_engine, mean, m_audio, rest); },
        m_earlyContextDecoded);
    for (std::size_t k = 0; k < spans.size(); ++k) {
        const ContextJudgement& j = judged[k];
        WordScore& w = words[of[k]];
        if (k < absences) {
            w.absenceFitsBetter = j.insteadFitsBetter;
            continue;
        }
        w.oppositeFitsBetterInContext = j.insteadFitsBetter;
        // The word in the word's place on the path that won instead.
        const std::size_t at = of[k] > 0 ? 1 : 0;
        if (j.instead.size() > at) w.oppositeInContext = j.instead[at];
    }
}

void addDither(std::vector<int16_t>& pcm, uint32_t& state) {
    for (int16_t& s : pcm) {
        state = state * 1103515245u + 12345u;
        s = int16_t(std::clamp(int(s) + ((state >> 16) & 1 ? 1 : -1), -32768, 32767));
    }
}

std::string wordVerdicts(const std::vector<WordScore>& words) {
    std::string out;
    char score[32];
    for (const auto& w : words) {
        if (!out.empty()) out += ' ';
        out += w.word + (w.heard ? "=1:" : "=0:");
        if (w.score) {
            std::snprintf(score, sizeof score, "%.2f", *w.score);
            out += score;
        }
    }
    return out;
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

void UtteranceRecogniser::readCompetitors(RecognitionOutcome& outcome, std::vector<bool>& said) {
    if (!m_rivalsRunning) return;
    ps_decoder_t* rivals = m_engine->competitorDecoder({});
    ps_end_utt(rivals);
    m_rivalsRunning = false;
    // The first utterance again with its own mean, as the phrase pass was: the competitors must
    // be held against the phrase from the same mean.
    if (m_batch && !decodeWithItsOwnMean(rivals, m_audio)) return;
    int32 score = 0;
    const char* hyp = ps_get_hyp(rivals, &score);
    outcome.rivalHypothesis = hyp ? hyp : "";
    std::istringstream in(outcome.rivalHypothesis);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w.substr(0, w.find('(')));
    // Nothing reached the end (the beams lost every path): no verdict from here.
    if (words.empty()) return;
    if (std::any_of(m_phrases.begin(), m_phrases.end(), [&](const ActivePhrase& p) { return p.words == words; })) return;
    if (std::find(m_competitors.begin(), m_competitors.end(), words) != m_competitors.end()) outcome.otherPhrase = true;
    else outcome.nearMiss = true;
    if (outcome.judged) said = wordsSaid(m_phrases[*outcome.judged].words, words);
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
    // A shorter later utterance is measured too, but judged from the running mean: the mean of less
    // speech moves with what was said (a single word's went past the limits in its own room).
    if (m_cmnAtStart && m_cmnAtStart->frames > 0 && !m_meanShift && m_ownMean.frames() > 0) measureShift();
    // Unless the noise before it showed another room: then judged as a first utterance.
    const bool coldAtEnd = m_floorChanged && m_cmnAtStart && m_cmnAtStart->frames > 0;
    m_floorChanged = false;
    if (coldAtEnd) forgetTheTakesBefore();
    outcome.meanShift = m_meanShift;
    outcome.levelShift = m_levelShift;
    // The path's frames start at the first frame the decoder searched: its voice detection
    // dropped the silence before.
    m_audioOffset = m_frames.firstAudioFrame();
    // The first utterance the decoder hears was decoded with the model's cepstral mean, which
    // fits this microphone and voice only by chance: decode it again with its own mean (then the
    // next utterance starts from that mean, and later ones from the running one).
    if (m_rejection.enabled && m_cmnAtStart && (m_cmnAtStart->frames == 0 || coldAtEnd) && !m_audio.empty()) {
        m_batch = true;
        // The loop's second decoding runs beside the phrase's, on its own decoder: the verdict
        // waits for the longer of the two, not for both.
        if (m_loopRunning) {
            try {
                m_loopFinished = std::async(std::launch::async, [this] { return finishLoop(); });
                m_loopRunning = false;
            } catch (const std::system_error&) {  // no thread: fit() decodes it in turn
            }
        }
        const int liveSound = pathScore(ps).firstSound();
        m_cmnAtStart->restore(ps);
        decodeWithItsOwnMean(ps, m_audio);
        m_audioOffset = batchOffset(m_audioOffset, liveSound, pathScore(ps).firstSound());
    }
    // The mean the phrase pass used: the utterance's own after a batch decoding.
    const CepstralMean phraseMean = m_batch ? CepstralMean::save(ps) : *m_cmnAtStart;
    int32 score = 0;
    const char* hyp = ps_get_hyp(ps, &score);
    outcome.hypothesis = hyp ? hyp : "";

    outcome.phrase = judge(outcome.hypothesis);
    outcome.judged = outcome.phrase;
    outcome.onsetOverNoiseDb = m_onsetOverNoiseDb;
    if (!outcome.phrase) {  // no phrase to judge: the loop's result is not needed
        if (m_loopFinished.valid()) m_loopFinished.get();
        else if (m_loopRunning) ps_end_utt(m_engine->loopDecoder());
        m_loopRunning = false;
    }
    std::vector<bool> said;  // per word of the judged phrase, when the competitors found a near miss
    if (outcome.phrase && m_rivalsRunning) readCompetitors(outcome, said);
    if (m_rivalsRunning) {
        ps_end_utt(m_engine->competitorDecoder({}));
        m_rivalsRunning = false;
    }
    if (!outcome.judged && m_phrases.size() == 1) outcome.judged = 0;
    if (outcome.phrase && m_rejection.enabled) {
        outcome.fit = fit(outcome.words);
        outcome.coverage = m_coverage;
        outcome.voiced = m_voiced;
        outcome.outsideSpeechMs = m_outsideMs;
        outcome.speechOverNoiseDb = m_speechOverNoiseDb;
        // A near miss or another phrase of the list was said: of this one's words only those it
        // shares, in order, were said ("front right" for "front left": "front"), whatever the
        // others score.
        for (size_t i = 0; i < outcome.words.size(); ++i) {
            auto& w = outcome.words[i];
            const bool beaten = (outcome.nearMiss || outcome.otherPhrase) && (said.size() != outcome.words.size() || !said[i]);
            w.heard = !beaten && w.score &&
                      wordFitsItsFrames(*w.score, w.endFrame - w.startFrame + 1, i, m_rejection) &&
                      !squeezedOut(w, i, outcome.speechOverNoiseDb, m_rejection);
        }
        auto everyWord = [&] {
            return std::all_of(outcome.words.begin(), outcome.words.end(), [](const WordScore& w) { return w.heard; });
        };
        const bool restOk = outcome.fit && *outcome.fit >= -m_rejection.marginLog10PerFrame &&
                            wordsTakeUpTheSpeech(outcome.coverage, outcome.outsideSpeechMs, m_rejection) &&
                            outcome.voiced >= m_rejection.minVoiced && !outcome.otherPhrase && !outcome.nearMiss;
        // The rival words last, and only when nothing else rejected the phrase: they are most
        // of the work after the utterance.
        if (m_rejection.rivalCheck && restOk && everyWord() &&
            outcome.speechOverNoiseDb >= m_rejection.rivalMinSpeechOverNoiseDb) {
            judgeAgainstRivals(outcome.words, phraseMean);
            // After every rival span, so that those go to the same span decoders in the same
            // order as without these.
            if (m_rejection.contextCheck) judgeInContext(outcome.words, phraseMean);
            outcome.spansDecodedEarly = m_earlyDecoded;
            outcome.contextDecodedEarly = m_earlyContextDecoded;
            // Both pieces of evidence together: a word that fits its sound well (against the loop)
            // may have a close rival, one that fits poorly must beat its rivals.
            for (auto& w : outcome.words) {
                if (w.rivalScore && w.score && *w.rivalScore + *w.score < -m_rejection.rivalMarginLog10PerFrame)
                    w.heard = false;
                if (w.oppositeScore && *w.oppositeScore < -m_rejection.oppositeMarginLog10PerFrame) w.heard = false;
                if (w.absenceFitsBetter.value_or(false) || w.oppositeFitsBetterInContext.value_or(false))
                    w.heard = false;
            }
        }
        if (!restOk || !everyWord()) outcome.phrase.reset();
    }
    // Not scored: the phrase path lost (no word of it was heard), or nothing is rejected
    // (RejectionThreshold 0: the phrase found is taken whole).
    if (outcome.judged && outcome.words.empty())
        for (const auto& word : m_phrases[*outcome.judged].words) {
            WordScore w;
            w.word = word;
            w.heard = outcome.phrase.has_value();
            outcome.words.push_back(std::move(w));
        }
    // Also after a first utterance decoded again at its end, or started again on the way: the
    // state's sum is of the frames as heard, whatever mean normalised them.
    if (m_meanAtPause) {
        m_meanAtPause->restoreAsUpdated(m_engine->decoder());
        m_meanAtPause.reset();
    }
    // The span decoding begun at a pause is over before the lock goes: the decoders are the
    // engine's, and learning the voice changes them all.
    if (m_early.joinable()) m_early.join();
    // A take judged right teaches the engine the voice, for the takes after it.
    if (outcome.phrase && m_rejection.enabled && m_wordEntries.size() == outcome.words.size())
        m_engine->learnVoice(m_lock, std::move(m_audio), m_wordEntries);
    m_audio.clear();
    m_blocks.clear();
    m_lock.unlock();
    return outcome;
}

}  // namespace termix::speechrec
