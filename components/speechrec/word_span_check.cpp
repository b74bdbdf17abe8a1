// Decoding word spans with the word alone and with its rival words, and stretches of a word
// and its neighbours with other words in its place, several at a time.
#include "word_span_check.h"

#include <fsg_model.h>
#include <pocketsphinx.h>

#include <algorithm>
#include <system_error>
#include <thread>

#include "engine.h"
#include "grammar.h"
#include "voice_detector.h"

namespace termix::speechrec {

namespace {

constexpr const char* kSpanSearch = "termix-span";
// The span decoders' word beam (log10): a word that reached no end fitted at least this much worse.
constexpr double kWordBeamLog10 = 40;

struct Decoded {
    int32 score = 0;  // logmath units shifted as the acoustic scores
    std::vector<std::string> words;  // of the best path, silence aside
    int frames = 0;  // the words' own, silence aside
};

// The audio a decoding hears: frames from..to of the utterance, after its quiet start.
struct Stretch {
    int from = 0, to = 0;  // inclusive
    int leadFrames = 0;
};

// The best path through "silence, one of the paths' words in order, silence" over the stretch;
// the paths from penalisedFrom on cost costLog10 more each.
std::optional<Decoded> decodeStretch(Engine& engine, ps_decoder_t* ps, const CepstralMean& mean,
                                     const std::vector<int16_t>& audio, const Stretch& stretch,
                                     const std::vector<std::vector<std::string>>& paths,
                                     std::size_t penalisedFrom = SIZE_MAX, double costLog10 = 0) {
    fsg_model_t* fsg = buildGrammar(engine, paths, false, 0.0, ps_get_logmath(ps), penalisedFrom, -costLog10);
    const bool set = ps_set_fsg(ps, kSpanSearch, fsg) == 0 && ps_set_search(ps, kSpanSearch) == 0;
    fsg_model_free(fsg);
    const size_t from = size_t(stretch.from) * kFrameSamples;
    const size_t to = std::min(audio.size(), size_t(stretch.to + 1) * kFrameSamples);
    if (!set || from >= to) return std::nullopt;
    mean.restore(ps);
    if (ps_start_utt(ps) < 0) return std::nullopt;
    // First the quiet start of the utterance, as the phrase decoder heard it (silence to the
    // grammar): the search enters the span from silence, as the phrase decoder's did. Without it
    // the benchmark lost right phrases (seven of a dev part) and churned near misses both ways.
    const size_t lead = std::min(from, size_t(std::max(stretch.leadFrames, 0)) * kFrameSamples);
    if (lead) ps_process_raw(ps, audio.data(), lead, FALSE, FALSE);
    ps_process_raw(ps, audio.data() + from, to - from, FALSE, FALSE);
    ps_end_utt(ps);
    Decoded out;
    const char* hyp = ps_get_hyp(ps, &out.score);
    if (!hyp || !*hyp) return std::nullopt;
    for (ps_seg_t* seg = ps_seg_iter(ps); seg; seg = ps_seg_next(seg)) {
        const char* w = ps_seg_word(seg);
        if (!w || w[0] == '<') continue;
        std::string word = w;
        if (auto paren = word.find('('); paren != std::string::npos && paren > 0) word.resize(paren);
        out.words.push_back(std::move(word));
        int first = 0, last = 0;
        ps_seg_frames(seg, &first, &last);
        out.frames += last - first + 1;
    }
    if (out.words.empty()) return std::nullopt;
    return out;
}

// The best path through "silence, one of the words, silence" over the span.
std::optional<Decoded> decodeSpan(Engine& engine, ps_decoder_t* ps, const CepstralMean& mean,
                                  const std::vector<int16_t>& audio, const WordSpan& span,
                                  const std::vector<std::string>& words) {
    std::vector<std::vector<std::string>> paths;
    for (const auto& w : words) paths.push_back({w});
    return decodeStretch(engine, ps, mean, audio, {span.from, span.to, span.leadFrames}, paths);
}

// Task k of count on span decoder k mod n, each decoder on a thread of its own (the first on the
// caller's); false when no span decoder could be had. Each decoder is used by one thread only (a
// grammar without the phone loop reads nothing of the engine but the decoder's own log tables),
// and the same tasks go to the same decoders in the same order whatever the timing: a span
// decoder's scores move a little with what it decoded before, although every decoding starts
// from the given mean.
template <typename Task>
bool onSpanDecoders(Engine& engine, std::size_t count, const Task& task) {
    std::vector<ps_decoder_t*> decoders;
    for (std::size_t i = 0; i < Engine::kSpanDecoders && i < count; ++i)
        if (ps_decoder_t* d = engine.spanDecoder(i, {})) decoders.push_back(d);
    if (decoders.empty()) return false;
    auto work = [&](std::size_t d) {
        for (std::size_t k = d; k < count; k += decoders.size()) task(decoders[d], k);
    };
    std::vector<std::thread> helpers;
    std::vector<std::size_t> here{0};  // a decoder whose thread could not be started works here
    for (std::size_t d = 1; d < decoders.size(); ++d) {
        try {
            helpers.emplace_back(work, d);
        } catch (const std::system_error&) {
            here.push_back(d);
        }
    }
    for (std::size_t d : here) work(d);
    for (auto& t : helpers) t.join();
    return true;
}

// The word alone against other words alone, log10 per frame of the word as it was found in its
// span (the alignment may have squeezed it); nullopt when neither was decoded.
std::optional<double> compare(const std::optional<Decoded>& own, const std::optional<Decoded>& other,
                              const WordSpan& span, double log10PerUnit) {
    if (!own && !other) return std::nullopt;
    const double frames = std::max(own && own->frames > 0 ? own->frames : span.wordFrames, 1);
    if (!own) return -kWordBeamLog10 / frames;
    if (!other) return kWordBeamLog10 / frames;
    return (own->score - other->score) * log10PerUnit / frames;
}

}  // namespace

std::vector<SpanJudgement> judgeSpans(Engine& engine, const CepstralMean& mean, const std::vector<int16_t>& audio,
                                      const std::vector<WordSpan>& spans) {
    std::vector<SpanJudgement> out(spans.size());
    // Two decodings per span, the word alone and its rivals alone, then one per span with
    // opposites, those alone: all independent. The opposites come after all the others, so that
    // the others go to the same decoders in the same order with opposites or without.
    std::vector<std::size_t> withOpposites;
    for (std::size_t i = 0; i < spans.size(); ++i)
        if (!spans[i].opposites.empty()) withOpposites.push_back(i);
    const std::size_t tasks = 2 * spans.size() + withOpposites.size();
    std::vector<std::optional<Decoded>> decoded(tasks);
    const bool any = onSpanDecoders(engine, tasks, [&](ps_decoder_t* decoder, std::size_t k) {
        const bool opposites = k >= 2 * spans.size();
        const WordSpan& span = spans[opposites ? withOpposites[k - 2 * spans.size()] : k / 2];
        const bool none = k % 2 ? span.rivals.empty() : span.rivals.empty() && span.opposites.empty();
        if (!opposites && none) return;
        decoded[k] = decodeSpan(engine, decoder, mean, audio, span,
                                opposites ? span.opposites
                                : k % 2   ? span.rivals
                                          : std::vector<std::string>{span.word});
    });
    if (!any) return out;
    const double log10PerUnit = logmath_log_to_log10(engine.logmath(), 1024);
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (spans[i].rivals.empty()) continue;  // held against its opposites only
        out[i].score = compare(decoded[2 * i], decoded[2 * i + 1], spans[i], log10PerUnit);
        if (decoded[2 * i + 1]) out[i].rival = decoded[2 * i + 1]->words.front();
    }
    for (std::size_t j = 0; j < withOpposites.size(); ++j) {
        const std::size_t i = withOpposites[j];
        const auto& opposite = decoded[2 * spans.size() + j];
        out[i].oppositeScore = compare(decoded[2 * i], opposite, spans[i], log10PerUnit);
        if (opposite) out[i].opposite = opposite->words.front();
    }
    return out;
}

std::vector<ContextJudgement> judgeInContext(Engine& engine, const CepstralMean& mean,
                                             const std::vector<int16_t>& audio, const std::vector<ContextSpan>& spans) {
    std::vector<ContextJudgement> out(spans.size());
    // One decoding per stretch: the word's path and the paths instead in one grammar, those
    // costing more, so that one search tells whether one of them fits better by more than that.
    std::vector<std::optional<Decoded>> decoded(spans.size());
    onSpanDecoders(engine, spans.size(), [&](ps_decoder_t* decoder, std::size_t k) {
        const ContextSpan& span = spans[k];
        std::vector<std::vector<std::string>> paths{span.words};
        paths.insert(paths.end(), span.instead.begin(), span.instead.end());
        decoded[k] = decodeStretch(engine, decoder, mean, audio, {span.from, span.to, span.leadFrames}, paths, 1,
                                   span.insteadCostLog10);
    });
    for (std::size_t k = 0; k < spans.size(); ++k) {
        if (!decoded[k]) continue;
        out[k].insteadFitsBetter = decoded[k]->words != spans[k].words;
        if (*out[k].insteadFitsBetter) out[k].instead = decoded[k]->words;
    }
    return out;
}

}  // namespace termix::speechrec
