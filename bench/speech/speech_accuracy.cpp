// Accuracy, real-time factor and result latency of the recogniser on a test set of sound files,
// run through the same take logic as the control (voice detection, timeouts, decoding).
//   bench_speech_accuracy MANIFEST [--thresholds 1,2,3] [--verbose] [--fits FILE]
// --fits: one line per take "use<TAB>kind<TAB>spoken<TAB>fit" (fit "-" when the first pass rejected),
// to see where the margins of the thresholds fall.
// MANIFEST: lines "kind<TAB>phrase<TAB>file" (kind lesson, other, word, silence or noise; phrase
// "-" when none). The lesson phrases are those of the "lesson" lines.
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <cmn.h>
#include <feat.h>
#include <pocketsphinx.h>

#include "audio/audio_device.h"
#include "engine.h"
#include "grammar.h"
#include "phrase_words.h"
#include "take.h"

using namespace termix::speechrec;

namespace {

struct Item {
    std::string kind, phrase, file;
    std::vector<int16_t> samples;
};

double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec / 1e9;
}

struct Run {
    std::optional<std::string> recognised;  // nullopt: rejected or nothing kept
    bool kept = false;
    double audioSeconds = 0, cpuSeconds = 0, latency = 0;
    std::string hypothesis;
    std::optional<double> fit;
    double coverage = 0, voiced = 0;
};

// Feeds the file in 20 ms chunks as the microphone would, then silence until the take ends.
Run runTake(const std::shared_ptr<Engine>& engine, const Item& item, const std::vector<std::string>& active,
            int threshold) {
    std::vector<ActivePhrase> phrases;
    for (const auto& p : active) phrases.push_back({QString::fromStdString(p).toStdU16String(), phraseWords(QString::fromStdString(p))});
    TakeSettings settings;  // the defaults
    Take take(settings, [&] {
        return std::make_unique<UtteranceRecogniser>(engine, phrases, rejectionFor(threshold));
    });
    Run run;
    const size_t chunk = 320;
    std::vector<int16_t> silence(chunk, 0);
    const double cpuStart = threadSeconds();
    size_t pos = 0;
    while (!take.finished()) {
        const int16_t* data = pos < item.samples.size() ? item.samples.data() + pos : silence.data();
        const size_t n = pos < item.samples.size() ? std::min(chunk, item.samples.size() - pos) : chunk;
        pos += n;
        const auto t0 = std::chrono::steady_clock::now();
        auto events = take.feed(data, n);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        for (const auto& e : events)
            if (e.kind == TakeEvent::Kind::Finished) {
                run.kept = e.value != kReasonNothingKept;
                run.latency = wall;  // from the chunk that completes the timeout to the result
            }
    }
    run.cpuSeconds = threadSeconds() - cpuStart;
    run.audioSeconds = take.seconds();
    if (take.outcome()) {
        run.hypothesis = take.outcome()->hypothesis;
        run.fit = take.outcome()->fit;
        run.coverage = take.outcome()->coverage;
        run.voiced = take.outcome()->voiced;
        if (take.outcome()->phrase) run.recognised = active[*take.outcome()->phrase];
    }
    return run;
}

// The decoder's live cepstral mean, so that every run on one file starts from the same one (left
// by the file before), never from the file's own earlier run.
struct CmnPrior {
    std::vector<mfcc_t> mean, sum;
    int32 frames = 0;
    explicit CmnPrior(ps_decoder_t* ps) {
        const cmn_t* c = ps_get_feat(ps)->cmn_struct;
        mean.assign(c->cmn_mean, c->cmn_mean + c->veclen);
        sum.assign(c->sum, c->sum + c->veclen);
        frames = c->nframe;
    }
    void restore(ps_decoder_t* ps) const {
        cmn_t* c = ps_get_feat(ps)->cmn_struct;
        std::copy(mean.begin(), mean.end(), c->cmn_mean);
        std::copy(sum.begin(), sum.end(), c->sum);
        c->nframe = frames;
    }
};

struct Tally {
    int total = 0, good = 0;
    void add(bool ok) { ++total; good += ok ? 1 : 0; }
    std::string str() const {
        char b[64];
        std::snprintf(b, sizeof b, "%5.1f %% (%d/%d)", total ? 100.0 * good / total : 0.0, good, total);
        return b;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s MANIFEST [--thresholds 1,2,3] [--verbose]\n", argv[0]);
        return 2;
    }
    std::vector<int> thresholds{2};
    bool verbose = false;
    FILE* fits = nullptr;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--verbose") verbose = true;
        else if (a == "--fits" && i + 1 < argc) fits = std::fopen(argv[++i], "w");
        else if (a == "--thresholds" && i + 1 < argc) {
            thresholds.clear();
            std::stringstream s(argv[++i]);
            for (std::string t; std::getline(s, t, ',');) thresholds.push_back(std::stoi(t));
        }
    }
    std::ifstream in(argv[1]);
    std::vector<Item> items;
    std::vector<std::string> lesson;
    for (std::string line; std::getline(in, line);) {
        std::stringstream s(line);
        Item item;
        if (!std::getline(s, item.kind, '\t') || !std::getline(s, item.phrase, '\t') || !std::getline(s, item.file)) continue;
        auto pcm = termix::audio::readSoundFileMono16k(item.file);
        if (!pcm) {
            std::fprintf(stderr, "cannot read %s\n", item.file.c_str());
            return 1;
        }
        item.samples = std::move(pcm->samples);
        if (item.kind == "lesson" && std::find(lesson.begin(), lesson.end(), item.phrase) == lesson.end())
            lesson.push_back(item.phrase);
        items.push_back(std::move(item));
    }
    const auto t0 = std::chrono::steady_clock::now();
    auto engine = acquireEngine(kDefaultLanguage);
    const double acquire = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!engine) {
        std::fprintf(stderr, "no en-us model\n");
        return 1;
    }
    const auto t1 = std::chrono::steady_clock::now();
    acquireEngine(kDefaultLanguage);
    const double cached = std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
    std::printf("model load %.0f ms (first ConnectEngine), %.3f ms (cached)\n", engine->loadSeconds() * 1000,
                cached * 1000);
    (void)acquire;
    std::printf("%zu files, %zu lesson phrases\n", items.size(), lesson.size());

    for (int threshold : thresholds) {
        Tally allAccept, allReject, oneAccept, oneRejectOtherLesson;
        std::map<std::string, Tally> rejectByKind;
        double audio = 0, cpu = 0, maxLatency = 0, sumLatency = 0;
        int latencies = 0;
        auto account = [&](const Run& r, const char* use, const Item& item) {
            if (fits && threshold == thresholds.front()) {
                if (r.fit) std::fprintf(fits, "%s\t%s\t%s\t%.3f\t%.3f\t%.3f\n", use, item.kind.c_str(), item.phrase.c_str(), *r.fit, r.coverage, r.voiced);
                else std::fprintf(fits, "%s\t%s\t%s\t-\n", use, item.kind.c_str(), item.phrase.c_str());
            }
            audio += r.audioSeconds;
            cpu += r.cpuSeconds;
            if (r.kept) {
                maxLatency = std::max(maxLatency, r.latency);
                sumLatency += r.latency;
                ++latencies;
            }
        };
        for (const Item& item : items) {
            const CmnPrior prior(engine->decoder());
            // All lesson phrases active at once.
            Run all = runTake(engine, item, lesson, threshold);
            account(all, "all", item);
            if (item.kind == "lesson") {
                allAccept.add(all.recognised == item.phrase);
                if (verbose && all.recognised != item.phrase)
                    std::printf("  miss   %-40s hyp \"%s\" fit %.3f\n", item.file.c_str(), all.hypothesis.c_str(),
                                all.fit.value_or(0));
                // The window's use: only the current item's phrase active.
                prior.restore(engine->decoder());
                Run mine = runTake(engine, item, {item.phrase}, threshold);
                account(mine, "mine", item);
                oneAccept.add(mine.recognised == item.phrase);
                const size_t at = std::find(lesson.begin(), lesson.end(), item.phrase) - lesson.begin();
                const std::string& other = lesson[(at + 1) % lesson.size()];
                prior.restore(engine->decoder());
                Run theirs = runTake(engine, item, {other}, threshold);
                account(theirs, "theirs", item);
                oneRejectOtherLesson.add(!theirs.recognised);
                if (verbose && theirs.recognised)
                    std::printf("  false  %-40s as \"%s\"\n", item.file.c_str(), other.c_str());
            } else {
                allReject.add(!all.recognised);
                rejectByKind[item.kind].add(!all.recognised);
                if (verbose && all.recognised)
                    std::printf("  false  %-40s as \"%s\" (hyp \"%s\")\n", item.file.c_str(), all.recognised->c_str(),
                                all.hypothesis.c_str());
            }
        }
        std::printf("\nRejectionThreshold %d\n", threshold);
        std::printf("  all lesson phrases active: spoken phrase accepted     %s\n", allAccept.str().c_str());
        std::printf("  all lesson phrases active: anything else rejected     %s\n", allReject.str().c_str());
        for (const auto& [kind, t] : rejectByKind) std::printf("      %-8s rejected %s\n", kind.c_str(), t.str().c_str());
        std::printf("  one phrase active: that phrase spoken, accepted       %s\n", oneAccept.str().c_str());
        std::printf("  one phrase active: another lesson phrase, rejected    %s\n", oneRejectOtherLesson.str().c_str());
        std::printf("  real-time factor (decoding CPU / audio, one core)     %.3f\n", audio > 0 ? cpu / audio : 0);
        std::printf("  result after the utterance timeout: mean %.1f ms, max %.1f ms\n",
                    latencies ? sumLatency / latencies * 1000 : 0.0, maxLatency * 1000);
    }
    if (fits) std::fclose(fits);
    return 0;
}
