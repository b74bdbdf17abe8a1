// One word of an aligned phrase held against real words that could have been said instead: the
// word's stretch of audio (and the silence beside it) decoded once with the word alone, once with
// its rivals alone and once with its opposites alone; or the stretch of the word and its
// neighbours decoded once, with the word and with other words or none in its place. On decoders
// that compute every senone and remove no noise, from the utterance's cepstral mean. The
// stretches of one utterance are independent and are decoded side by side.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cepstral_mean.h"

struct ps_decoder_s;

namespace termix::speechrec {

class Engine;

struct SpanJudgement {
    // The word's best path over the span less the best rival's, log10 per frame of the word
    // (above 0: the word fits better); nullopt when there are no rivals or nothing was decoded.
    std::optional<double> score;
    std::string rival;  // the rival that fitted best
    // The same against the word's opposites alone (WordSpan::opposites), and the one that fitted
    // best: whether a word the learner is likeliest to say instead fits better than the word.
    std::optional<double> oppositeScore;
    std::string opposite;
};

struct WordSpan {
    std::string word;
    std::vector<std::string> rivals;     // none: held against its opposites only (a short word)
    std::vector<std::string> opposites;  // of the word's meaning ("can" for "can't"), decoded on their own
    int from = 0, to = 0;  // 10 ms frames of the utterance, inclusive, silence beside the word included
    int wordFrames = 1;    // the frames the alignment gave the word itself
    int leadFrames = 0;    // the utterance's quiet start, decoded first (silence to the grammar)

    bool operator==(const WordSpan&) const = default;
};

// Under the engine's lock, the span decoders given every word and rival (Engine::spanDecoder).
// audio: the utterance as the decoders heard it. One judgement per span, in order.
std::vector<SpanJudgement> judgeSpans(Engine& engine, const CepstralMean& mean, const std::vector<int16_t>& audio,
                                      const std::vector<WordSpan>& spans);

// A word between its neighbours (those there are), against other words or none in its place.
struct ContextSpan {
    std::vector<std::string> words;                 // the word between its neighbours
    std::vector<std::vector<std::string>> instead;  // the same with another word or none in its place
    double insteadCostLog10 = 0;                    // what each path instead costs more
    int from = 0, to = 0;  // 10 ms frames of the utterance, inclusive
    int leadFrames = 0;    // the utterance's quiet start, decoded first (silence to the grammar)

    bool operator==(const ContextSpan&) const = default;
};

struct ContextJudgement {
    // A path instead fitted the stretch better than the word's by more than its cost; nullopt:
    // nothing was decoded.
    std::optional<bool> insteadFitsBetter;
    std::vector<std::string> instead;  // that path's words, when one did
};

// As judgeSpans, one decoding per stretch.
std::vector<ContextJudgement> judgeInContext(Engine& engine, const CepstralMean& mean,
                                             const std::vector<int16_t>& audio, const std::vector<ContextSpan>& spans);

}  // namespace termix::speechrec
