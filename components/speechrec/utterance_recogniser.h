// Decodes one utterance against the active phrases and judges it against the free phone loop.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cepstral_mean.h"
#include "decoder_frames.h"
#include "grammar.h"
#include "variant_grammar.h"
#include "word_span_check.h"

namespace termix::speechrec {

class Engine;

struct ActivePhrase {
    std::u16string text;             // exactly as activated
    std::vector<std::string> words;  // folded grammar words
};

// One word of the judged phrase in the last utterance.
struct WordScore {
    std::string word;    // the folded grammar word
    bool heard = false;  // said, and well enough for the threshold
    // Its acoustic log10 likelihood per frame less the free phone loop's over the same frames
    // (0 or below is usual; the closer to 0, the better); nullopt when the phrase path lost.
    std::optional<double> score;
    // Its span decoded with the word alone less with its rival words alone, log10 per frame of
    // the word (word_span_check.h), and the rival that fitted best; nullopt when not decoded.
    std::optional<double> rivalScore;
    std::string rival;
    // The same against its opposites alone (WordSpan::opposites), and the one that fitted best.
    std::optional<double> oppositeScore;
    std::string opposite;
    // A short word after the first: the stretch from the word before it to the word after fits
    // the two neighbours alone better than the three words, by more than
    // Rejection::presenceMarginLog10; nullopt: not decoded.
    std::optional<bool> absenceFitsBetter;
    // A word with opposites: the same stretch fits one of them in its place better, by more than
    // Rejection::oppositeInContextMarginLog10PerFrame, and which; nullopt: not decoded.
    std::optional<bool> oppositeFitsBetterInContext;
    std::string oppositeInContext;
    int startFrame = 0, endFrame = 0;  // 10 ms frames of the utterance, inclusive
    // The fewest frames its pronunciation as aligned can take, one per HMM state; 0: unknown.
    int fewestFrames = 0;
};

struct RecognitionOutcome {
    std::optional<size_t> phrase;  // index into the phrases; nullopt: rejected
    std::string hypothesis;        // the decoder's words, for logs and the benchmark
    // When the phrase path won the first pass: its acoustic log10 likelihood per speech frame
    // minus the free phone loop's (0 or below; the closer to 0, the better the phrase fits).
    std::optional<double> fit;
    double coverage = 0;  // the share of the utterance's loud frames that the phrase's words cover
    double voiced = 0;    // the share of the words' loud frames that have a pitch
    int outsideSpeechMs = 0;  // loud, voiced speech outside the phrase's words, in runs (ms)
    double speechOverNoiseDb = 0;  // the loudest tenth of the utterance's frames over its quietest tenth
    double onsetOverNoiseDb = 0;   // the onset that confirmed the speech over the pre-roll before it
    // The judged phrase's words: the winner's, or with one phrase active that phrase's; empty
    // when nothing can be said per word (several phrases active and none won).
    std::optional<size_t> judged;
    std::vector<WordScore> words;
    // An active phrase won, but one of its competitors fitted the utterance better (rejected; the
    // words it does not share with the phrase are not heard).
    bool otherPhrase = false;
    // An active phrase won, but the competitor decoder's best path took another word in place of
    // one of its words, or left one out (rejected; those words are not heard).
    bool nearMiss = false;
    std::string rivalHypothesis;  // the competitor decoder's words, for logs and the benchmark
    // Of the words held against their rivals, those whose spans were decoded while the learner
    // paused (UtteranceRecogniser::speechPaused), not after the end.
    std::size_t spansDecodedEarly = 0;
    // The same of the words held against their absence or opposites between their neighbours.
    std::size_t contextDecodedEarly = 0;
    // How far the utterance's own cepstral mean (its first ownMeanFrames, or all of a shorter one)
    // lies from the running mean it was decoded with: the distance over C1 to C12 (the spectrum's
    // shape), and C0's own less the running one (the level, the noise floor's included); nullopt
    // for a decoder's first utterance.
    std::optional<double> meanShift, levelShift;
};

// Adds one least significant bit of dither, the same sequence for the same state (start at 1).
void addDither(std::vector<int16_t>& pcm, uint32_t& state);

// The words in the control's WordsJudged form: "word=1:0.42 word=0:-2.10 word=0:".
std::string wordVerdicts(const std::vector<WordScore>& words);

// The frames of speech outside the words' frames (near: each word widened by its soft edges):
// the runs of loud frames there, quiet gaps of up to kOutsideGapFrames bridged, that have at least
// kOutsideVoicedShare of their loud frames voiced (a breath or a noise burst has no pitch), added
// up. A phrase fitted into part of a longer utterance leaves the rest as such runs, on one side
// or on both (a word fitted into the middle of two).
inline constexpr size_t kOutsideGapFrames = 3;
inline constexpr double kOutsideVoicedShare = 0.3;
int speechOutside(const std::vector<bool>& loud, const std::vector<bool>& voiced,
                         const std::vector<std::pair<int, int>>& near);

// The utterance's loud 10 ms frames: 10 dB above its quietest tenth (its noise floor; the take
// keeps some before and after the speech), though not below the noise of its first 200 ms, before
// the speech, and within 25 dB of the loudest, so that steady noise around the words does not
// count, but a word said beyond the phrase, hidden by it in silence, does.
std::vector<bool> loudFrames(const std::vector<int16_t>& pcm);

// How far the utterance's speech stands above its noise (dB): the level of its loudest tenth of
// 10 ms frames less the median of its first 200 ms, the take's pre-roll before the speech began
// (the end of a take may be a recording's digital silence, which says nothing of the noise).
double speechOverNoiseDb(const std::vector<int16_t>& pcm);

// How far the onset that confirmed the speech stands above the noise before it (dB): the level of
// the onset's loudest tenth of frames less the median of the preRollFrames before it; 0 (unknown)
// when fewer than kOnsetNoiseFrames came before it (speech from the take's first moment).
inline constexpr size_t kOnsetNoiseFrames = 5;
double onsetOverNoiseDb(const std::vector<int16_t>& pcm, size_t preRollFrames);

// Whether the words take up the utterance's speech: enough of its loud frames covered, little
// voiced speech left outside, and not both short of their limits at once.
bool wordsTakeUpTheSpeech(double coverage, int outsideSpeechMs, const Rejection& rejection);

// A stretch of a decoder's best path: a word (speech) or silence, in frames, inclusive.
struct PathSegment {
    std::string word;
    int start = 0, end = 0;
    int32_t acoustic = 0;  // logmath units shifted as the acoustic scores
    bool speech = false;   // not silence or filler
};
// Word k's frames and acoustic score, taken on into the pauses between words beside it over the
// frames where speech goes on (spoken(f): loud and voiced; asked only of those frames). The path
// often gives the end of a word said slowly before a pause (or the start of one after it) to the
// silence, and squeezes the word into the few frames it then fits badly; with that stretch of the
// pause it is held against the loop over all of its sound. Not into the silence before the first
// word or after the last: there a changed word's unfitting sound would be excused.
struct WordStretch {
    int from = 0, to = 0;
    double acoustic = 0;
};
WordStretch stretchIntoPauses(const std::vector<PathSegment>& path, size_t k, const std::function<bool(int)>& spoken);
// Whether a word's score against the free loop (log10 per frame, over frames frames) is close
// enough to it; the phrase's first word (position 0) has more room.
bool wordFitsItsFrames(double scorePerFrame, int frames, size_t position, const Rejection& rejection);
// Whether a word after the first was squeezed out: the alignment gave it no more frames than its
// HMM states (one frame each) and it fits them worse than the loop by more than the squeezed
// word's margin, in speech well above the noise. That is where a word left out goes.
bool squeezedOut(const WordScore& word, size_t position, double speechOverNoiseDb, const Rejection& rejection);

class UtteranceRecogniser {
public:
    // competitors: other phrases the learner may say (the phrase list's inactive ones, folded),
    // decoded beside the active phrases on a decoder of their own; when one fits better than the
    // active phrase that won, the utterance is rejected (a result is only ever an active phrase).
    // One equal to an active phrase is left out.
    UtteranceRecogniser(std::shared_ptr<Engine> engine, std::vector<ActivePhrase> phrases, Rejection rejection,
                        std::vector<std::vector<std::string>> competitors = {});
    ~UtteranceRecogniser();
    UtteranceRecogniser(const UtteranceRecogniser&) = delete;
    UtteranceRecogniser& operator=(const UtteranceRecogniser&) = delete;

    // Takes the engine for this utterance (the lock is held until end()); false on failure.
    // onset: the audio that confirmed the speech, after preRollFrames 10 ms frames from before it
    // (fed afterwards, not here); how far it stands above that noise sets the near-miss costs.
    bool begin(const std::vector<int16_t>& onset = {}, size_t preRollFrames = 0);
    void feed(const int16_t* samples, size_t count);
    // The learner has paused: when the words so far are an active phrase, its long words' spans
    // are decoded against their rivals now, on a thread of their own, rather than after the end;
    // and the running mean as it stands is the one the next utterance starts from, unless speech
    // follows and pauses again.
    void speechPaused();
    // The active phrase the words so far complete, if any (the partial hypothesis).
    std::optional<size_t> partialPhrase();
    // The partial hypothesis' words; empty while the best path is the phone loop.
    std::string partialWords();
    RecognitionOutcome end();
    const std::vector<ActivePhrase>& phrases() const { return m_phrases; }

private:
    std::optional<size_t> judge(const std::string& hypothesis) const;
    // The fit of the phrase path just decoded (see RecognitionOutcome::fit); decodes the audio
    // again through the free phone loop.
    std::optional<double> fit(std::vector<WordScore>& words);
    // Ends the competitor decoding and reads its best path: an active phrase said whole (nothing),
    // another phrase (otherPhrase) or a near miss of the judged phrase (nearMiss, and which of its
    // words were said).
    void readCompetitors(RecognitionOutcome& outcome, std::vector<bool>& said);
    // Ends the loop's live decoding; for the first utterance decodes it again with the utterance's
    // own mean. The loop decoder's first frame in the audio.
    int finishLoop();
    // The first utterance so far decoded again by each running decoder from its own mean, the
    // blocks fed as they were, and the live decoding goes on from there (ownMeanFrames).
    void startAgainFromOwnMean();
    std::vector<PhraseVariants> nearMissVariants();
    // Each long enough word's span decoded against its rival words, from the phrase pass's mean
    // (those speechPaused() decoded alike are taken from there).
    void judgeAgainstRivals(std::vector<WordScore>& words, const CepstralMean& mean);
    // Short words against their absence and words against their opposites, each between its
    // neighbours, decoded over their stretch (those speechPaused() decoded alike taken from there).
    void judgeInContext(std::vector<WordScore>& words, const CepstralMean& mean);
    // Their stretches: the absences first (of them, `absences`), then the opposites; of: each
    // one's word.
    std::vector<ContextSpan> contextSpans(const std::vector<WordScore>& words, int frames, std::vector<std::size_t>& of,
                                          std::size_t& absences) const;
    // The fewest frames a dictionary entry ("the(2)") can take, one per HMM state.
    int fewestFrames(const std::string& entry) const;
    std::vector<WordSpan> rivalSpans(const std::vector<WordScore>& words, int frames, std::vector<std::size_t>& of);
    std::thread m_early;  // the spans decoded while the learner paused
    std::vector<WordSpan> m_earlySpans;
    std::vector<SpanJudgement> m_earlyJudged;
    std::vector<int16_t> m_earlyAudio;
    std::vector<ContextSpan> m_earlyContext;
    std::vector<ContextJudgement> m_earlyContextJudged;
    std::size_t m_earlyDecoded = 0;  // of the spans judged at the end
    std::size_t m_earlyContextDecoded = 0;  // of the stretches in context judged at the end
    std::shared_ptr<Engine> m_engine;
    std::vector<ActivePhrase> m_phrases;
    std::vector<std::vector<std::string>> m_competitors;
    Rejection m_rejection;
    double m_coverage = 0, m_voiced = 0;
    int m_outsideMs = 0;
    double m_speechOverNoiseDb = 0;
    double m_onsetOverNoiseDb = 0;
    DecoderFrames m_frames, m_loopFrames;  // the phrase and loop decoders' frames in the audio
    int m_audioOffset = 0;  // the audio frame of the phrase path's first frame
    size_t m_fedSamples = 0;
    std::vector<int16_t> m_audio;  // the utterance so far (dithered), for the second pass
    // The dictionary entries ("the(2)") the phrase path aligned its words to, for learning the voice.
    std::vector<std::string> m_wordEntries;
    std::vector<int16_t> m_dithered;
    std::vector<size_t> m_blocks;  // the sizes fed so far, to feed the audio again alike
    bool m_ownMeanDue = false;     // a first utterance, not yet started again from its own mean
    std::optional<CepstralMean> m_meanAtPause;  // the phrase decoder's as the learner last paused
    uint32_t m_ditherState = 1;
    // The live cepstral mean at the start: every decoder that judges the utterance sees the same
    // features, and the next utterance must not see this one's audio twice.
    std::unique_ptr<CepstralMean> m_cmnAtStart;
    OwnMean m_ownMean;  // of a later utterance, until its shift from the running mean is known
    std::optional<double> m_meanShift, m_levelShift;
    bool m_floorChanged = false;  // the noise before the speech is another room's (until acted on)
    void measureShift();
    // After measureShift(): whether the utterance was heard through another microphone, room or
    // voice than the takes before (Rejection::meanShiftLimit).
    bool meanShifted() const;
    // For such an utterance: what was decoded while the learner paused, from the running mean, is
    // dropped (the mean saved then too), and the voice learnt is forgotten.
    void forgetTheTakesBefore();
    std::unique_lock<std::mutex> m_lock;
    bool m_running = false;
    bool m_loopRunning = false;  // the free phone loop on the engine's loop decoder
    bool m_rivalsRunning = false;  // the active phrases and competitors on the competitor decoder
    bool m_batch = false;  // the utterance is judged with its own cepstral mean (a cold decoder)
    std::future<int> m_loopFinished;  // finishLoop() beside the phrase's second decoding
};

}  // namespace termix::speechrec
