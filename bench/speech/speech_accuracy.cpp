// Accuracy, CPU and result latency of the recogniser on a spoken test set, run through the same
// take logic as the control (voice detection, timeouts, decoding), beside the bare decoder (the
// phrase grammar alone, the whole file, no rejection) on the same files in the same run.
//   bench_speech_accuracy MANIFEST [--threshold N] [--jobs N] [--scores FILE] [--no-competitors] [--verbose]
//                         [--near-words] [--split dev|held] [--substitute LOG10] [--skip LOG10] [--allowance LOG10] [--first-word LOG10] [--own-mean-frames N] [--frequent LOG10]
//                         [--rival-margin LOG10] [--rival-min-frames N] [--rival-min-snr DB] [--no-rivals] [--opposite-margin LOG10] [--other-phrase LOG10] [--squeezed-margin LOG10] [--presence-margin LOG10] [--presence-max-frames TIMES] [--context-opposite-margin LOG10] [--no-context]
//                         [--input-bit SEED] [--noise-after] [--real-time-silence] [--pairs]
// MANIFEST: lines "kind<TAB>target<TAB>said<TAB>condition<TAB>split<TAB>file" (tools/speech-testset.sh).
// --scores: one line per judged take with its fit, coverage, voicing and per-word scores/frames, to see
// where the margins of the thresholds fall. The lesson's other phrases compete with the active one, as
// the control's phrase list does; --no-competitors: the active phrase alone. --input-bit: the lowest
// bit of each sample flipped where a generator from SEED says (half of them), for ours and the bare
// decoder alike: two runs with other seeds show how many verdicts hang on the input's last bit
// (bench/speech/verdict_flips.py). --noise-after: the take goes on in the file's noise after it, not in
// digital silence. --pairs: each right take and near miss of a phrase with a near miss, decoded by the
// bare decoder with the phrase and its near miss alone, to see whether the model tells the two apart
// (an extra decoding on the same decoder, whose noise estimate runs on: the run's other figures may
// move a little).
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <cmn.h>
#include <feat.h>
#include <fsg_model.h>
#include <pocketsphinx.h>

#include "audio/audio_device.h"
#include "engine.h"
#include "grammar.h"
#include "language_models.h"
#include "phrase_words.h"
#include "take.h"

using namespace termix::speechrec;

namespace {

// One row of the manifest with its audio already decoded to 16 kHz mono. For the kinds right, near
// and missing the take is judged against target; for the remaining kinds main picks the active
// phrase from the lesson by the item's position.
struct Item {
    std::string kind, target, said, condition, split, file;
    std::vector<int16_t> samples;
};

// With one job, the whole process's CPU time, so that the work the recogniser hands to threads of
// its own (the span decoders, the first utterance's loop) counts; with more, the job's thread only.
bool g_processCpu = false;

// Only the difference of two readings means anything, and on the thread clock both must be taken
// on the same thread. g_processCpu is set once, before the jobs start, so a pair never mixes the
// two clocks.
double cpuSeconds() {
    timespec ts{};
    clock_gettime(g_processCpu ? CLOCK_PROCESS_CPUTIME_ID : CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec / 1e9;
}

// Flips the lowest bit of about half the samples, as a generator from seed chooses (0: none).
void flipLowestBits(std::vector<int16_t>& samples, uint32_t seed) {
    if (seed == 0) return;
    uint64_t state = seed;
    for (auto& s : samples) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;  // a 64-bit LCG, its top bit
        if (state >> 63) s = int16_t(s ^ 1);
    }
}

// One recogniser's verdict on one take. runBare fills in only accepted and cpuSeconds, so its
// latency stays negative and its outcome empty.
struct Run {
    bool accepted = false;
    double cpuSeconds = 0, latency = -1;  // latency: < 0 when nothing was kept
    std::optional<RecognitionOutcome> outcome;
};

// The answers are dropped: the calls are made for what the engine does while looking each word up.
// It takes the engine's mutex itself, so runBare calls it before locking that same mutex.
void pullWords(Engine& engine, const std::vector<std::string>& words) {
    std::lock_guard lock(engine.mutex());
    for (const auto& w : words) engine.hasOwnPronunciation(w);
}

// Feeds the file in 20 ms chunks as the microphone would, then silence until the take ends
// (--noise-after: the file's first 400 ms again and again, the noise before its speech going on as
// a room's does).
// --substitute/--skip: the near-miss costs instead of the threshold's (log10), to tune them
// (--clean-substitute/--clean-frequent/--clean-skip: those of clean speech, --clean-snr: from how far above
// the noise its onset stands, dB; --opposite/--clean-opposite: a word of the opposite meaning's);
// --outside: the most speech outside the words (ms); --opposite-margin: how much better a word's
// opposites alone must fit its span than the word to reject it (log10 per frame).
double g_cleanSubstitute = -1, g_cleanFrequent = -1, g_cleanSnr = -1, g_cleanSkip = -1;
double g_opposite = -1, g_cleanOpposite = -1;
double g_firstWord = -1;
int g_ownMeanFrames = -1;
double g_meanShift = -1, g_levelShift = -1;
double g_substitute = -1, g_skip = -1, g_allowance = -1, g_frequent = -1, g_outside = -1, g_rivalMargin = -1;
int g_rivalMinFrames = -1;
double g_rivalMinSnr = -1, g_oppositeMargin = -1, g_otherPhrase = -1, g_squeezedMargin = -1, g_presenceMargin = -1, g_presenceMaxFrames = -1,
       g_contextOppositeMargin = -1;
bool g_rivals = true;
bool g_context = true;
bool g_noiseAfter = false;
bool g_realTimeSilence = false;
constexpr size_t kNoiseLeadSamples = 6400;  // the files' speech starts 0.5 s in

Rejection rejection(int threshold) {
    Rejection r = rejectionFor(threshold);
    if (g_substitute >= 0) r.substituteLog10 = g_substitute;
    if (g_skip >= 0) r.skipLog10 = g_skip;
    if (g_cleanSubstitute >= 0) r.cleanSubstituteLog10 = g_cleanSubstitute;
    if (g_cleanFrequent >= 0) r.cleanFrequentWordLog10 = g_cleanFrequent;
    if (g_cleanSnr >= 0) r.cleanSpeechOverNoiseDb = g_cleanSnr;
    if (g_cleanSkip >= 0) r.cleanSkipLog10 = g_cleanSkip;
    if (g_allowance >= 0) r.wordAllowanceLog10 = g_allowance;
    if (g_firstWord >= 0) r.firstWordExtraLog10PerFrame = g_firstWord;
    if (g_ownMeanFrames >= 0) r.ownMeanFrames = g_ownMeanFrames;
    if (g_meanShift >= 0) r.meanShiftLimit = g_meanShift;
    if (g_levelShift >= 0) r.levelShiftLimit = g_levelShift;
    if (g_outside >= 0) r.maxOutsideSpeechMs = int(g_outside);
    if (g_frequent >= 0) r.frequentWordLog10 = g_frequent;
    if (g_opposite >= 0) r.oppositeLog10 = g_opposite;
    if (g_cleanOpposite >= 0) r.cleanOppositeLog10 = g_cleanOpposite;
    if (g_rivalMargin >= 0) r.rivalMarginLog10PerFrame = g_rivalMargin;
    if (g_rivalMinFrames >= 0) r.rivalMinFrames = g_rivalMinFrames;
    if (g_rivalMinSnr >= 0) r.rivalMinSpeechOverNoiseDb = g_rivalMinSnr;
    if (g_oppositeMargin >= 0) r.oppositeMarginLog10PerFrame = g_oppositeMargin;
    if (g_squeezedMargin >= 0) r.squeezedWordMarginLog10PerFrame = g_squeezedMargin;
    if (g_presenceMargin >= 0) r.presenceMarginLog10 = g_presenceMargin;
    if (g_presenceMaxFrames >= 0) r.presenceMaxFramesOverFewest = g_presenceMaxFrames;
    if (g_contextOppositeMargin >= 0) r.oppositeInContextMarginLog10PerFrame = g_contextOppositeMargin;
    if (g_otherPhrase >= 0) r.competitorMarginLog10 = g_otherPhrase;
    r.rivalCheck = r.rivalCheck && g_rivals;
    r.contextCheck = r.contextCheck && g_context;
    return r;
}

Run runTake(const std::shared_ptr<Engine>& engine, const Item& item, const std::string& active, int threshold,
            const std::vector<std::vector<std::string>>& competitors) {
    std::vector<ActivePhrase> phrases{{QString::fromStdString(active).toStdU16String(), phraseWords(QString::fromStdString(active))}};
    pullWords(*engine, phrases[0].words);
    for (const auto& c : competitors) pullWords(*engine, c);
    Take take(TakeSettings{}, [&] {
        return std::make_unique<UtteranceRecogniser>(engine, phrases, rejection(threshold), competitors);
    });
    Run run;
    const size_t chunk = 320;
    std::vector<int16_t> silence(chunk, 0);
    const double cpuStart = cpuSeconds();
    size_t pos = 0;
    std::optional<std::chrono::steady_clock::time_point> silenceStart;
    int silenceChunks = 0;
    while (!take.finished()) {
        const bool inFile = pos < item.samples.size();
        const size_t n = inFile ? std::min(chunk, item.samples.size() - pos) : chunk;
        if (!inFile && g_noiseAfter && !item.samples.empty()) {
            const size_t lead = std::min(kNoiseLeadSamples, item.samples.size());
            for (size_t i = 0; i < chunk; ++i) silence[i] = item.samples[(pos - item.samples.size() + i) % lead];
        }
        const int16_t* data = inFile ? item.samples.data() + pos : silence.data();
        // The silence after the file as a learner's: in real time, so that what the take does
        // while it waits (the spans decoded at a pause) is done before the end, as it would be.
        if (!inFile && g_realTimeSilence) {
            if (!silenceStart) silenceStart = std::chrono::steady_clock::now();
            std::this_thread::sleep_until(*silenceStart + std::chrono::milliseconds(20) * silenceChunks++);
        }
        pos += n;
        const auto t0 = std::chrono::steady_clock::now();
        auto events = take.feed(data, n);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        for (const auto& e : events)
            if (e.kind == TakeEvent::Kind::Finished && e.value != kReasonNothingKept) run.latency = wall;
    }
    run.cpuSeconds = cpuSeconds() - cpuStart;
    run.outcome = take.outcome();
    run.accepted = run.outcome && run.outcome->phrase.has_value();
    return run;
}

// A session: one voice in one condition (the file name's first part and the condition), in the
// manifest's order, on a model loaded afresh, as a learner's session starts; the cepstral mean then
// follows that voice and channel from take to take. Jobs share out whole sessions, so no take hears
// another session's voice or channel before it, and the verdicts do not depend on the number of jobs.
// A file's voice: its name up to the first '-' ("espeak_en_us-hello-clean.wav").
std::string voiceOf(const std::string& file) {
    const std::string name = file.substr(file.find_last_of('/') + 1);
    return name.substr(0, name.find('-'));
}

std::vector<std::vector<size_t>> sessionsOf(const std::vector<Item>& items) {
    std::vector<std::vector<size_t>> sessions;
    std::map<std::pair<std::string, std::string>, size_t> index;
    for (size_t i = 0; i < items.size(); ++i) {
        const auto key = std::make_pair(voiceOf(items[i].file), items[i].condition);
        const auto [it, added] = index.emplace(key, sessions.size());
        if (added) sessions.emplace_back();
        sessions[it->second].push_back(i);
    }
    return sessions;
}

// For --after: the session each session follows, if any. "other-voice": the next voice's session
// in the same condition (the voices in the order the manifest names them, the last followed by the
// first); "clean": the same voice's clean session, for the sessions in another condition.
std::vector<std::optional<size_t>> sessionsBefore(const std::vector<Item>& items,
                                                  const std::vector<std::vector<size_t>>& sessions,
                                                  const std::string& after) {
    std::vector<std::optional<size_t>> before(sessions.size());
    if (after.empty()) return before;
    std::vector<std::string> voices;
    std::map<std::pair<std::string, std::string>, size_t> index;
    for (size_t s = 0; s < sessions.size(); ++s) {
        const std::string v = voiceOf(items[sessions[s][0]].file);
        if (std::find(voices.begin(), voices.end(), v) == voices.end()) voices.push_back(v);
        index[{v, items[sessions[s][0]].condition}] = s;
    }
    for (size_t s = 0; s < sessions.size(); ++s) {
        const std::string v = voiceOf(items[sessions[s][0]].file), condition = items[sessions[s][0]].condition;
        std::optional<size_t> other;
        if (after == "other-voice") {
            const size_t at = std::find(voices.begin(), voices.end(), v) - voices.begin();
            for (size_t k = 1; k < voices.size() && !other; ++k)
                if (auto it = index.find({voices[(at + k) % voices.size()], condition}); it != index.end()) other = it->second;
        } else if (after == "clean" && condition != "clean") {
            if (auto it = index.find({v, "clean"}); it != index.end()) other = it->second;
        }
        before[s] = other;
    }
    return before;
}

// The decoder's live cepstral mean, so that every run on one file starts from the same one.
struct CmnState {
    // The mean, the running sum and the frame count belong together: the decoder derives later
    // means from the sum and the count, so restoring one without the others would make the next
    // update wrong.
    std::vector<mfcc_t> mean, sum;
    int32 frames = 0;
    explicit CmnState(ps_decoder_t* ps) {
        const cmn_t* c = ps_get_feat(ps)->cmn_struct;
        // The values are copied out because decoding changes these arrays in place; a kept pointer
        // would follow the changes instead of preserving the state.
        mean.assign(c->cmn_mean, c->cmn_mean + c->veclen);
        sum.assign(c->sum, c->sum + c->veclen);
        frames = c->nframe;
    }
    // Writes veclen values back without checking the length, so the snapshot must come from a
    // decoder with the same feature size. Here it is always the same engine's decoder.
    void restore(ps_decoder_t* ps) const {
        cmn_t* c = ps_get_feat(ps)->cmn_struct;
        std::copy(mean.begin(), mean.end(), c->cmn_mean);
        std::copy(sum.begin(), sum.end(), c->sum);
        c->nframe = frames;
    }
};

// The bare decoder over the whole file with a grammar of these phrases alone: the words it gives,
// folded, and its CPU time.
std::string bareWords(const std::shared_ptr<Engine>& engine, const Item& item, const std::vector<std::string>& phrases,
                      double* cpu) {
    std::vector<std::vector<std::string>> grammar;
    for (const auto& p : phrases) {
        grammar.push_back(phraseWords(QString::fromStdString(p)));
        pullWords(*engine, grammar.back());
    }
    std::lock_guard lock(engine->mutex());
    ps_decoder_t* ps = engine->decoder();
    const double cpuStart = cpuSeconds();
    fsg_model_t* fsg = buildGrammar(*engine, grammar, false, 0);
    ps_set_fsg(ps, "bare", fsg);
    fsg_model_free(fsg);
    ps_set_search(ps, "bare");
    ps_start_utt(ps);
    std::vector<int16_t> pcm = item.samples;
    uint32_t dither = 1;
    addDither(pcm, dither);  // as the recogniser does; the decoder's own is switched off
    for (size_t at = 0; at < pcm.size(); at += 320)
        ps_process_raw(ps, pcm.data() + at, std::min<size_t>(320, pcm.size() - at), FALSE, FALSE);
    ps_end_utt(ps);
    int32 score = 0;
    const char* hyp = ps_get_hyp(ps, &score);
    std::string folded;
    std::istringstream in(hyp ? hyp : "");
    for (std::string w; in >> w;) folded += (folded.empty() ? "" : " ") + w.substr(0, w.find('('));
    if (cpu) *cpu = cpuSeconds() - cpuStart;
    return folded;
}

std::string joinedWords(const std::string& phrase) {
    std::string joined;
    for (const auto& w : phraseWords(QString::fromStdString(phrase))) joined += (joined.empty() ? "" : " ") + w;
    return joined;
}

// The bare decoder: the phrase grammar alone over the whole file; accepted when it gives the phrase.
Run runBare(const std::shared_ptr<Engine>& engine, const Item& item, const std::string& active) {
    Run run;
    run.accepted = bareWords(engine, item, {active}, &run.cpuSeconds) == joinedWords(active);
    return run;
}

// Counts verdicts that were as expected, not acceptances: a rejected near miss is good, and so is
// an accepted right take.
struct Tally {
    int total = 0, good = 0;
    void add(bool ok) { ++total; good += ok ? 1 : 0; }
    void merge(const Tally& t) { total += t.total; good += t.good; }
    std::string str() const {
        // Covers rows that have no takes in one of the splits, and keeps the division below from
        // having a zero divisor. 47 good of 50 prints as "94.0 % (47/50)".
        if (!total) return "—";
        char b[64];
        std::snprintf(b, sizeof b, "%.1f %% (%d/%d)", 100.0 * good / total, good, total);
        return b;
    }
};

struct Stats {
    // row -> split -> {ours, bare}
    std::map<std::string, std::map<std::string, std::pair<Tally, Tally>>> rows;
    double audio = 0, cpuOurs = 0, cpuBare = 0;
    std::vector<double> latAccept, latReject;
    std::vector<double> latFirst;  // a session's first utterance, judged again with its own mean
    // --pairs: "target / near miss" -> {right takes, near-miss takes} whose said phrase the bare
    // decoder chose between the two
    std::map<std::string, std::pair<Tally, Tally>> pairs;
    void merge(const Stats& s) {
        for (const auto& [pair, t] : s.pairs) {
            pairs[pair].first.merge(t.first);
            pairs[pair].second.merge(t.second);
        }
        for (const auto& [row, splits] : s.rows)
            for (const auto& [split, t] : splits) {
                rows[row][split].first.merge(t.first);
                rows[row][split].second.merge(t.second);
            }
        audio += s.audio;
        cpuOurs += s.cpuOurs;
        cpuBare += s.cpuBare;
        latAccept.insert(latAccept.end(), s.latAccept.begin(), s.latAccept.end());
        latReject.insert(latReject.end(), s.latReject.begin(), s.latReject.end());
        latFirst.insert(latFirst.end(), s.latFirst.begin(), s.latFirst.end());
    }
};

// bare: the bare decoder's run on the same take, when there is one (not for a first try).
std::string scoreLine(const char* use, const Item& item, const std::string& active, const Run& r, const Run* bare) {
    std::ostringstream out;
    out << use << '\t' << item.kind << '\t' << item.condition << '\t' << item.split << '\t' << active << '\t' << item.said
        << '\t' << (r.accepted ? "accepted" : "rejected");
    if (r.outcome) {
        const auto& o = *r.outcome;
        out << '\t' << (o.fit ? std::to_string(*o.fit) : "-") << '\t' << o.coverage << '\t' << o.voiced << '\t' << o.outsideSpeechMs << '~' << o.speechOverNoiseDb << '~' << o.onsetOverNoiseDb << '~' << (o.meanShift ? std::to_string(*o.meanShift) : "-") << '~' << (o.levelShift ? std::to_string(*o.levelShift) : "-") << '\t';
        // word=loop score/frames|rival score~best rival
        for (const auto& w : o.words)
            out << w.word << '=' << (w.score ? std::to_string(*w.score) : "-") << '/' << (w.endFrame - w.startFrame + 1)
                << '|' << (w.rivalScore ? std::to_string(*w.rivalScore) : "-") << '~' << w.rival
                << '|' << (w.oppositeScore ? std::to_string(*w.oppositeScore) : "-") << '~' << w.opposite
                << '|' << (w.absenceFitsBetter ? *w.absenceFitsBetter ? "absent" : "present" : "-") << '~'
                << (w.oppositeFitsBetterInContext ? *w.oppositeFitsBetterInContext ? w.oppositeInContext : "itself" : "-")
                << ' ';
        out << '\t' << o.hypothesis << (o.otherPhrase ? " (another phrase fits better: " + o.rivalHypothesis + ")" : "")
            << (o.nearMiss ? " (a near miss fits better: " + o.rivalHypothesis + ")" : "");
    } else {
        out << "\tnothing kept";
    }
    out << '\t' << (bare ? (bare->accepted ? "bare accepted" : "bare rejected") : "-") << '\t' << item.file << '\n';
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s MANIFEST [--threshold N] [--jobs N] [--scores FILE] [--input-bit SEED] [--speaker-transform MLLR] [--no-adaptation] [--verbose]\n", argv[0]);
        return 2;
    }
    int threshold = 2, jobs = 1;
    bool verbose = false, competing = true, listNear = false, pairs = false;
    std::string onlySplit;  // --split dev: judge only that part (the lesson is still every phrase)
    FILE* scores = nullptr;
    uint32_t inputBitSeed = 0;
    std::string speakerTransform;  // an MLLR file every session's decoders apply
    bool learnVoice = true;        // each session's engine adapts to its voice
    // --after other-voice|clean: each session's engine first hears, unscored, the right takes of
    // another voice in the same condition, or of the same voice in clean speech: another learner,
    // or a microphone changed, before the session.
    std::string after;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--verbose") verbose = true;
        else if (a == "--no-competitors") competing = false;
        else if (a == "--near-words") listNear = true;
        else if (a == "--pairs") pairs = true;
        else if (a == "--scores" && i + 1 < argc) scores = std::fopen(argv[++i], "w");
        else if (a == "--threshold" && i + 1 < argc) threshold = std::stoi(argv[++i]);
        else if (a == "--jobs" && i + 1 < argc) jobs = std::max(1, std::stoi(argv[++i]));
        else if (a == "--substitute" && i + 1 < argc) g_substitute = std::stod(argv[++i]);
        else if (a == "--skip" && i + 1 < argc) g_skip = std::stod(argv[++i]);
        else if (a == "--clean-substitute" && i + 1 < argc) g_cleanSubstitute = std::stod(argv[++i]);
        else if (a == "--clean-frequent" && i + 1 < argc) g_cleanFrequent = std::stod(argv[++i]);
        else if (a == "--clean-snr" && i + 1 < argc) g_cleanSnr = std::stod(argv[++i]);
        else if (a == "--clean-skip" && i + 1 < argc) g_cleanSkip = std::stod(argv[++i]);
        else if (a == "--allowance" && i + 1 < argc) g_allowance = std::stod(argv[++i]);
        else if (a == "--first-word" && i + 1 < argc) g_firstWord = std::stod(argv[++i]);
        else if (a == "--own-mean-frames" && i + 1 < argc) g_ownMeanFrames = std::stoi(argv[++i]);
        else if (a == "--mean-shift" && i + 1 < argc) g_meanShift = std::stod(argv[++i]);
        else if (a == "--level-shift" && i + 1 < argc) g_levelShift = std::stod(argv[++i]);
        else if (a == "--outside" && i + 1 < argc) g_outside = std::stod(argv[++i]);
        else if (a == "--frequent" && i + 1 < argc) g_frequent = std::stod(argv[++i]);
        else if (a == "--opposite" && i + 1 < argc) g_opposite = std::stod(argv[++i]);
        else if (a == "--clean-opposite" && i + 1 < argc) g_cleanOpposite = std::stod(argv[++i]);
        else if (a == "--split" && i + 1 < argc) onlySplit = argv[++i];
        else if (a == "--rival-margin" && i + 1 < argc) g_rivalMargin = std::stod(argv[++i]);
        else if (a == "--rival-min-frames" && i + 1 < argc) g_rivalMinFrames = std::stoi(argv[++i]);
        else if (a == "--no-rivals") g_rivals = false;
        else if (a == "--rival-min-snr" && i + 1 < argc) g_rivalMinSnr = std::stod(argv[++i]);
        else if (a == "--opposite-margin" && i + 1 < argc) g_oppositeMargin = std::stod(argv[++i]);
        else if (a == "--squeezed-margin" && i + 1 < argc) g_squeezedMargin = std::stod(argv[++i]);
        else if (a == "--presence-margin" && i + 1 < argc) g_presenceMargin = std::stod(argv[++i]);
        else if (a == "--presence-max-frames" && i + 1 < argc) g_presenceMaxFrames = std::stod(argv[++i]);
        else if (a == "--context-opposite-margin" && i + 1 < argc) g_contextOppositeMargin = std::stod(argv[++i]);
        else if (a == "--other-phrase" && i + 1 < argc) g_otherPhrase = std::stod(argv[++i]);
        else if (a == "--input-bit" && i + 1 < argc) inputBitSeed = uint32_t(std::stoul(argv[++i]));
        else if (a == "--noise-after") g_noiseAfter = true;
        else if (a == "--real-time-silence") g_realTimeSilence = true;
        else if (a == "--no-context") g_context = false;
        else if (a == "--speaker-transform" && i + 1 < argc) speakerTransform = argv[++i];
        else if (a == "--no-adaptation") learnVoice = false;
        else if (a == "--after" && i + 1 < argc) after = argv[++i];
    }
    std::ifstream in(argv[1]);
    std::vector<Item> items;
    std::vector<std::string> lesson;
    for (std::string line; std::getline(in, line);) {
        std::stringstream s(line);
        Item item;
        if (!std::getline(s, item.kind, '\t') || !std::getline(s, item.target, '\t') || !std::getline(s, item.said, '\t') ||
            !std::getline(s, item.condition, '\t') || !std::getline(s, item.split, '\t') || !std::getline(s, item.file))
            continue;
        auto pcm = termix::audio::readSoundFileMono16k(item.file);
        if (!pcm) {
            std::fprintf(stderr, "cannot read %s\n", item.file.c_str());
            return 1;
        }
        item.samples = std::move(pcm->samples);
        flipLowestBits(item.samples, inputBitSeed);
        if (item.kind == "right" && std::find(lesson.begin(), lesson.end(), item.target) == lesson.end())
            lesson.push_back(item.target);
        items.push_back(std::move(item));
    }
    // --pairs: each target's near miss, and the conditions it is said in.
    struct NearMiss {
        std::string said;
        std::set<std::string> conditions;
    };
    std::map<std::string, NearMiss> nearOf;
    for (const auto& item : items)
        if (item.kind == "near") {
            NearMiss& n = nearOf.try_emplace(item.target, NearMiss{item.said, {}}).first->second;
            n.conditions.insert(item.condition);
        }
    auto paths = findModel(kDefaultLanguage);
    if (paths) {
        paths->speakerTransform = speakerTransform;
        paths->learnVoice = learnVoice;
    }
    if (!paths || lesson.empty()) {
        std::fprintf(stderr, "no en-us model, or no phrases in the manifest\n");
        return 1;
    }
    std::printf("%zu files, %zu phrases, RejectionThreshold %d, %d jobs%s\n", items.size(), lesson.size(), threshold, jobs,
                competing ? "" : ", no competing phrases");
    std::vector<std::vector<std::string>> competitors;
    if (competing)
        for (const auto& p : lesson) competitors.push_back(phraseWords(QString::fromStdString(p)));

    const std::vector<std::vector<size_t>> sessions = sessionsOf(items);
    std::printf("%zu sessions (a voice in one condition each), each on a model loaded afresh\n", sessions.size());
    const std::vector<std::optional<size_t>> before = sessionsBefore(items, sessions, after);
    if (!after.empty()) std::printf("each after the right takes of another session (%s)\n", after.c_str());
    g_processCpu = jobs == 1;
    std::mutex mutex;
    Stats total;
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j)
        threads.emplace_back([&, j] {
            Stats stats;
            std::string lines;
            for (size_t session = size_t(j); session < sessions.size(); session += size_t(jobs)) {
                const bool oneOff = session == 0;  // the one-off figures, on the first session's engine
                auto engine = Engine::load(*paths);
                // The model as loaded, never adapted to the voice: the bare decoder's, and a
                // session's first try (a learner's first take has taught the engine nothing).
                ModelPaths unadapted = *paths;
                unadapted.learnVoice = false;
                auto fresh = Engine::load(unadapted);
                if (!engine || !fresh) {
                    std::fprintf(stderr, "cannot load the en-us model\n");
                    std::exit(1);
                }
                {  // the lesson's words in one pass, as a phrase list is loaded
                    std::vector<std::string> words;
                    for (const auto& p : lesson)
                        for (auto& w : phraseWords(QString::fromStdString(p))) words.push_back(std::move(w));
                    const auto t0 = std::chrono::steady_clock::now();
                    {
                        std::lock_guard freshLock(fresh->mutex());
                        fresh->prepareWords(words);
                    }
                    std::unique_lock lock(engine->mutex());
                    engine->prepareWords(words);
                    if (oneOff) {
                        std::printf("lesson words prepared in %.1f ms\n",
                                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
                        // A second list's words: the pass alone.
                        const auto t1 = std::chrono::steady_clock::now();
                        engine->prepareWords({"weather", "umbrella", "garden", "kitchen", "bicycle", "yesterday"});
                        std::printf("another list's six words prepared in %.1f ms\n",
                                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t1).count());
                        // The competitor thread's share: language model, candidates and both lists' choices.
                        engine->awaitNearWords(lock);
                        std::printf("their competitors chosen %.1f ms after the first list\n",
                                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
                        if (listNear)
                            for (const auto& w : words) {
                                std::printf("  %s:", w.c_str());
                                const auto& choice = engine->nearWords(w);
                                for (const auto& n : choice.words) std::printf(" %s", n.c_str());
                                std::printf(" | opposites:");
                                for (const auto& o : choice.oppositeWords()) std::printf(" %s", o.c_str());
                                std::printf("\n");
                            }
                    }
                }
                if (oneOff) {  // what speech start costs: the grammars built and the decoders started
                    double most = 0, sum = 0;
                    int n = 0;
                    for (const auto& p : lesson) {
                        std::vector<ActivePhrase> phrases{{QString::fromStdString(p).toStdU16String(), phraseWords(QString::fromStdString(p))}};
                        UtteranceRecogniser r(engine, phrases, rejectionFor(threshold), competitors);
                        const auto t0 = std::chrono::steady_clock::now();
                        r.begin();
                        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                        r.end();
                        if (n++) most = std::max(most, ms), sum += ms;  // the first also makes the decoders
                    }
                    std::printf("speech start (grammars built, decoders started): mean %.2f ms, max %.2f ms\n", sum / (n - 1), most);
                }
                const CmnState prior(engine->decoder());  // the model's own, before any utterance
                auto judge = [&](const std::string& row, const Item& item, const std::string& active, bool shouldAccept,
                                 bool first = false) {
                    const CmnState before(engine->decoder());
                    if (first) prior.restore(fresh->decoder());
                    Run ours = runTake(first ? fresh : engine, item, active, threshold, competitors);
                    auto tellMiss = [&] {
                        if (verbose && ours.accepted != shouldAccept)
                            std::printf("  %-8s %-26s as \"%s\"%s: %s\n", ours.accepted ? "false" : "miss", item.file.c_str(),
                                        active.c_str(), first ? " (first try)" : "",
                                        ours.outcome ? ours.outcome->hypothesis.c_str() : "(nothing kept)");
                    };
                    if (first) {
                        stats.rows[row][item.split].first.add(ours.accepted == shouldAccept);
                        if (scores) lines += scoreLine(row.c_str(), item, active, ours, nullptr);
                        tellMiss();
                        return;
                    }
                    before.restore(fresh->decoder());
                    Run bare = runBare(fresh, item, active);
                    // The two alone, from the same mean: which of them the bare decoder takes.
                    const auto near = nearOf.find(item.target);
                    if (pairs && !first && active == item.target && near != nearOf.end() &&
                        near->second.conditions.count(item.condition) && (item.kind == "right" || item.kind == "near")) {
                        before.restore(fresh->decoder());
                        const bool saidWon =
                            bareWords(fresh, item, {item.target, near->second.said}, nullptr) == joinedWords(item.said);
                        auto& t = stats.pairs[item.target + " / " + near->second.said];
                        (item.kind == "right" ? t.first : t.second).add(saidWon);
                    }
                    stats.rows[row][item.split].first.add(ours.accepted == shouldAccept);
                    stats.rows[row][item.split].second.add(bare.accepted == shouldAccept);
                    stats.audio += double(item.samples.size()) / 16000;
                    stats.cpuOurs += ours.cpuSeconds;
                    stats.cpuBare += bare.cpuSeconds;
                    if (ours.latency >= 0)
                        (before.frames == 0 ? stats.latFirst : ours.accepted ? stats.latAccept : stats.latReject)
                            .push_back(ours.latency);
                    if (scores) lines += scoreLine(row.c_str(), item, active, ours, &bare);
                    tellMiss();
                };
                if (before[session])
                    for (const size_t i : sessions[*before[session]])
                        if (items[i].kind == "right") runTake(engine, items[i], items[i].target, threshold, competitors);
                for (const size_t i : sessions[session]) {
                    const Item& item = items[i];
                    if (!onlySplit.empty() && item.split != onlySplit) continue;
                    const size_t at = std::find(lesson.begin(), lesson.end(), item.target) - lesson.begin();
                    if (item.kind == "right") {
                        judge("right " + item.condition, item, item.target, true);
                        judge("other phrase", item, lesson[(at + 1) % lesson.size()], false);
                        if (item.condition == "clean") judge("right, first try", item, item.target, true, true);
                    } else if (item.kind == "near" || item.kind == "missing") {
                        const std::string row = item.kind == "near" ? "near miss" : "word left out";
                        judge(row, item, item.target, false);
                        // A learner's first take may be a near miss too.
                        if (item.condition == "clean") judge(row + ", first try", item, item.target, false, true);
                    } else {
                        judge(item.kind, item, lesson[i % lesson.size()], false);
                    }
                }
            }
            std::lock_guard lock(mutex);
            total.merge(stats);
            if (scores) std::fputs(lines.c_str(), scores);
        });
    for (auto& t : threads) t.join();
    if (scores) std::fclose(scores);

    const char* order[] = {"right clean", "right, first try", "right lead", "right pause", "right tel", "right pink20",
                           "right white20", "right pink10", "right white10", "right reverb", "right quiet",
                           "right clipped", "near miss", "near miss, first try", "word left out", "word left out, first try",
                           "other phrase", "foreign", "nonspeech"};
    std::printf("\n| input (one phrase active) | judged as it should, dev | bare decoder, dev | held out | bare decoder, held out |\n");
    std::printf("|---|---|---|---|---|\n");
    // The known rows in their order, then any other condition a manifest has, so that none is left out.
    std::vector<std::string> rows(std::begin(order), std::end(order));
    for (const auto& [row, splits] : total.rows)
        if (std::find(rows.begin(), rows.end(), row) == rows.end()) rows.push_back(row);
    for (const std::string& row : rows) {
        auto it = total.rows.find(row);
        if (it == total.rows.end()) continue;
        auto& s = it->second;
        const bool firstTry = row.ends_with("first try");  // on the fresh engine, without the bare decoder
        std::printf("| %s | %s | %s | %s | %s |\n", row.c_str(), s["dev"].first.str().c_str(),
                    firstTry ? "—" : s["dev"].second.str().c_str(), s["held"].first.str().c_str(),
                    firstTry ? "—" : s["held"].second.str().c_str());
    }
    auto pct = [](std::vector<double> v, double q) {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, size_t(q * double(v.size())))] * 1000;
    };
    std::printf("\nCPU / audio (one core%s): ours %.4f, bare decoder %.4f (%.2fx)\n",
                g_processCpu ? ", every thread" : "; the jobs' threads only, without the recogniser's own: --jobs 1 counts them",
                total.cpuOurs / total.audio, total.cpuBare / total.audio, total.cpuOurs / std::max(total.cpuBare, 1e-9));
    std::printf("result after the end of speech is detected, later utterances: accepted median %.1f / 95 %% %.1f / max %.1f ms; "
                "rejected median %.1f / 95 %% %.1f / max %.1f ms\n",
                pct(total.latAccept, 0.5), pct(total.latAccept, 0.95), pct(total.latAccept, 1.0), pct(total.latReject, 0.5),
                pct(total.latReject, 0.95), pct(total.latReject, 1.0));
    std::printf("a session's first utterance, either verdict: median %.1f / 95 %% %.1f / max %.1f ms (%zu)\n",
                pct(total.latFirst, 0.5), pct(total.latFirst, 0.95), pct(total.latFirst, 1.0), total.latFirst.size());
    if (pairs && !total.pairs.empty()) {
        std::printf("\n| the phrase and its near miss alone, bare decoder | the phrase said, chosen | the near miss said, chosen |\n|---|---|---|\n");
        Tally right, near;
        for (const auto& [pair, t] : total.pairs) {
            std::printf("| %s | %s | %s |\n", pair.c_str(), t.first.str().c_str(), t.second.str().c_str());
            right.merge(t.first);
            near.merge(t.second);
        }
        std::printf("| all | %s | %s |\n", right.str().c_str(), near.str().c_str());
    }
    return 0;
}
