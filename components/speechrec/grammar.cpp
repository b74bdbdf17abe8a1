// Building the grammars with the FSG model API (JSGF cannot weight the phone loop).
#include "grammar.h"

#include <fsg_model.h>
#include <pocketsphinx.h>

#include <algorithm>
#include <cmath>

#include "engine.h"

namespace termix::speechrec {

Rejection rejectionFor(int threshold) {
    Rejection r;
    if (threshold <= 0) {
        r.enabled = false;
        return r;
    }
    // Each step up narrows the margin and asks for more coverage; 2 is the default.
    static constexpr double kMargins[] = {1.0, 0.5, 0.3, 0.15, 0.0};
    static constexpr double kWordMargins[] = {1.5, 1.0, 0.8, 0.6, 0.4};
    static constexpr double kCoverage[] = {0.4, 0.5, 0.65, 0.75, 0.85};
    static constexpr int kOutsideSpeechMs[] = {350, 250, 200, 150, 120};
    // Both at once, each short of its own limit: a phrase fitted into part of a longer utterance.
    static constexpr double kPartCoverage[] = {0.65, 0.75, 0.85, 0.9, 0.95};
    static constexpr int kPartOutsideSpeechMs[] = {210, 150, 120, 90, 70};
    // The cost of a near-miss variant on the competitor decoder: a word changed to one that
    // sounds alike, or left out; a frequent word of another sound costs 20 more. In clean speech
    // each costs 10 less. A word of the opposite meaning costs three fifths of a changed word,
    // clean or not.
    static constexpr double kVariantCosts[] = {70, 50, 40, 30, 20};
    static constexpr double kRivalMargins[] = {3.5, 2.5, 2.0, 1.5, 1.0};
    // The opposites' margin by span, less than half the rival margin: the opposite is the likeliest
    // near miss (grammar.h).
    static constexpr double kOppositeMargins[] = {1.25, 0.9, 0.7, 0.5, 0.35};
    // A squeezed word's margin (grammar.h).
    static constexpr double kSqueezedMargins[] = {0.5, 0.25, 0.15, 0.05, 0.0};
    const int step = std::min(threshold, 5) - 1;
    r.rivalMarginLog10PerFrame = kRivalMargins[step];
    r.oppositeMarginLog10PerFrame = kOppositeMargins[step];
    r.squeezedWordMarginLog10PerFrame = kSqueezedMargins[step];
    r.marginLog10PerFrame = kMargins[step];
    r.wordMarginLog10PerFrame = kWordMargins[step];
    r.minCoverage = kCoverage[step];
    r.maxOutsideSpeechMs = kOutsideSpeechMs[step];
    r.partCoverage = kPartCoverage[step];
    r.maxPartOutsideSpeechMs = kPartOutsideSpeechMs[step];
    r.substituteLog10 = r.skipLog10 = kVariantCosts[step];
    r.frequentWordLog10 = kVariantCosts[step] + 20;
    r.cleanSubstituteLog10 = kVariantCosts[step] - 10;
    r.cleanFrequentWordLog10 = r.frequentWordLog10 - 10;
    r.cleanSkipLog10 = kVariantCosts[step] - 10;
    r.oppositeLog10 = r.cleanOppositeLog10 = 0.6 * kVariantCosts[step];
    return r;
}

VariantCosts variantCostsFor(const Rejection& r, double onsetOverNoiseDb) {
    const bool clean = onsetOverNoiseDb >= r.cleanSpeechOverNoiseDb;
    return {-(clean ? r.cleanSubstituteLog10 : r.substituteLog10),
            -(clean ? r.cleanFrequentWordLog10 : r.frequentWordLog10), -(clean ? r.cleanOppositeLog10 : r.oppositeLog10),
            -(clean ? r.cleanSkipLog10 : r.skipLog10), -r.competitorMarginLog10};
}

namespace {
constexpr float kSilenceProbability = 0.005f;
}

fsg_model_s* buildGrammar(Engine& engine, const std::vector<std::vector<std::string>>& phrases, bool loop,
                          double log10Penalty, logmath_s* math, size_t penalisedFrom, double penaltyLog10) {
    int states = 2 + (loop ? 1 : 0);
    for (const auto& words : phrases) states += int(std::max<size_t>(words.size(), 1) - 1);
    logmath_t* lmath = math ? math : engine.logmath();
    fsg_model_t* fsg = fsg_model_init("termix", lmath, 1.0f, states);
    fsg->start_state = 0;
    fsg->final_state = 1;
    int next = 2;
    const int32 pathCost = logmath_log10_to_log(lmath, penaltyLog10);
    for (size_t p = 0; p < phrases.size(); ++p) {
        const auto& words = phrases[p];
        if (words.empty()) continue;
        int from = 0;
        for (size_t i = 0; i < words.size(); ++i) {
            const int to = i + 1 == words.size() ? 1 : next++;
            const int32 cost = i == 0 && p >= penalisedFrom ? pathCost : 0;
            fsg_model_trans_add(fsg, from, to, cost, fsg_model_word_add(fsg, words[i].c_str()));
            from = to;
        }
    }
    if (loop) {
        const int garbage = next++;
        const int32 cost = logmath_log10_to_log(lmath, log10Penalty);
        for (const auto& phone : engine.phones()) {
            const int wid = fsg_model_word_add(fsg, Engine::phoneWord(phone).c_str());
            fsg_model_trans_add(fsg, 0, garbage, cost, wid);
            fsg_model_trans_add(fsg, garbage, garbage, cost, wid);
            fsg_model_trans_add(fsg, 0, 1, cost, wid);
            fsg_model_trans_add(fsg, garbage, 1, cost, wid);
        }
    }
    // Pauses anywhere: before, between and after the words.
    fsg_model_add_silence(fsg, "<sil>", -1, kSilenceProbability);
    return fsg;
}

}  // namespace termix::speechrec
