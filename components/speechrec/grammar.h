// The recognition grammars: the active phrases beside a penalised phone loop, and the free phone loop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "variant_grammar.h"

struct fsg_model_s;
struct logmath_s;

namespace termix::speechrec {

class Engine;

// Start -> one path of words per phrase -> final, and start -> phone+ -> final, where every
// phone costs log10Penalty (a log10 probability, at most 0). With no phrases it is the phone loop
// alone. With loop = false there is no phone loop. Silence may appear anywhere.
// Call under the engine's lock; the caller frees the result with fsg_model_free.
// lmath: the decoder's that will use the grammar (null: the engine's main decoder's).
// The phrases from index penalisedFrom on cost penaltyLog10 each (a log10 probability, at most 0).
fsg_model_s* buildGrammar(Engine& engine, const std::vector<std::vector<std::string>>& phrases, bool loop,
                          double log10Penalty, logmath_s* lmath = nullptr, size_t penalisedFrom = SIZE_MAX,
                          double penaltyLog10 = 0);

// How an utterance is judged for a RejectionThreshold (docs/speech-recognition.md has the
// measured effect of each step).
struct Rejection {
    bool enabled = true;  // false (threshold 0): every utterance goes to the nearest phrase
    // First pass: the loop beside the phrases is lenient; it only turns away what plainly is no
    // phrase (and keeps partial hypotheses honest).
    double firstPassPhoneLog10 = -80;
    // Second pass: the utterance is decoded again through the free phone loop; the phrase is kept
    // when its acoustic log10 likelihood per speech frame is at most this far below the loop's,
    double marginLog10PerFrame = 0.5;
    // its words cover at least this share of the utterance's loud frames (a short phrase must not
    // hide the rest of a longer utterance in silence),
    double minCoverage = 0.5;
    // and at least this share of the loud frames is voiced (hiss fits a phrase no worse than the
    // loop, but has no pitch): right phrases, in noise at 10 dB SNR too, have a third of their
    // loud frames voiced or more, noise alone at most some 7 % (rumble).
    double minVoiced = 0.15;
    // At most this much loud, voiced speech lies outside the words (ms, in runs): a phrase fitted
    // into a longer utterance leaves the rest of it outside, while coverage, a share, lets a short
    // phrase hide a word beside it.
    int maxOutsideSpeechMs = 250;
    // Each of the two may fall short of its limit, but not both: below this coverage, at most
    // this much speech outside. A short phrase fitted into part of a longer one it was not ("hello"
    // into "good morning": 0.66 of the loud frames covered, 230 ms outside) shows both at once;
    // right phrases that leave 150 ms or more outside cover at least 0.75 of the loud frames.
    double partCoverage = 0.75;
    int maxPartOutsideSpeechMs = 150;
    // Every word of the phrase, over its own frames, is at most this far below the free loop
    // there (log10 per frame): one word changed or left out must not hide in a good whole.
    double wordMarginLog10PerFrame = 1.0;
    // ... plus this much over the whole word (log10): a short word's few frames say little on
    // their own (weak function words), and the near-miss variants below judge them by real words.
    double wordAllowanceLog10 = 0;
    // The phrase's first word has this much more room (log10 per frame): it begins at the onset,
    // where the free loop fits the breath and the first burst of sound with a phone or two that
    // the word's own first phone, after silence, does not (on the benchmark's right phrases the
    // first word was the one word below the margin more often than any other).
    double firstWordExtraLog10PerFrame = 0.5;
    // A word after the first that the alignment gave one frame per HMM state, no more, is not
    // heard when it fits those frames worse than the loop by more than this (log10 per frame): a
    // word left out is squeezed so between its neighbours ("to" in "nice meet you": -0.3 to -0.9),
    // while right phrases' short words, said in full, take more frames or fit them. Only when the
    // speech stands squeezedMinSpeechOverNoiseDb above the noise (speechOverNoiseDb): in noise at
    // 10 dB right phrases' "the" and "a" fit their fewest frames that badly too. The first word
    // has its onset (above) and is never squeezed out. Chosen on the benchmark's dev part as the
    // tightest margin that lost no right phrase there (the closest at -0.04), with some room.
    double squeezedWordMarginLog10PerFrame = 0.25;
    double squeezedMinSpeechOverNoiseDb = 16;
    // A short word after the first and before the last (of at most presenceMaxFramesOverFewest
    // times its fewest frames) is also held against its absence, with the rivals (when they run):
    // the stretch from the word before it to the word after is decoded with the three words and
    // with the two neighbours alone. The word is not heard when the neighbours alone fit better
    // by more than presenceMarginLog10 (log10, the whole stretch). A word left out that the
    // alignment had to place often fits worse than nothing there (on the benchmark, of the takes
    // accepted without this, "to" in "nice meet you" by a median 14 and up to 39, "don't" in
    // "sorry I understand" by 13 and up to 44), while right phrases' short words fit better than
    // nothing or worse by up to 20 (in a clipped or band-limited take). Chosen on the benchmark's
    // dev part, the closest right phrase there at -19.7, with some room.
    double presenceMarginLog10 = 25;
    double presenceMaxFramesOverFewest = 2;
    // Each word with opposites is also decoded between its neighbours over the same stretch,
    // once as itself and once with its opposites in its place ("you can park" against "you can't
    // park"): there the sound of a negation's "n't", which the alignment gives to the next word,
    // is heard where it belongs. The word is not heard when an opposite fits better by more than
    // oppositeInContextMarginLog10PerFrame (log10 per frame of the word as aligned).
    double oppositeInContextMarginLog10PerFrame = 1.0;
    bool contextCheck = true;  // both of the above
    // A competing phrase (the phrase list's inactive ones) rejects the utterance when it fits
    // better than the active phrases by this much (log10, the whole utterance).
    double competitorMarginLog10 = 30;
    // Near misses: on the competitor decoder each word of an active phrase may also be taken by
    // one of its competitor words (log10, per word changed) or left out (log10, per word); a best
    // path that takes one rejects the utterance, and that word is not heard.
    double substituteLog10 = 50;
    double skipLog10 = 50;
    // A frequent word of another sound in a word's place (more than a word that sounds alike:
    // such a word is a plain mistake less often than a garbled right word it happens to fit).
    // On the benchmark 70 rejected one near miss more than 80 and lost nothing; at 50 garbled
    // right words in noise at 10 dB went to frequent words ("thank you very was").
    double frequentWordLog10 = 70;
    // In clean speech, when the onset that confirmed it stands at least cleanSpeechOverNoiseDb
    // above the noise before it (onsetOverNoiseDb), every variant costs less: there a near miss
    // is told from the right word, while in noise at 10 dB SNR the lower cost gave garbled right
    // words to their neighbours ("turn life" for "turn left"). Onsets at 10 dB SNR stand some 15 dB
    // above the noise (at most 20), at 20 dB some 24 (at least 16 for nine in ten). A frequent
    // word for 60 rather than 80 rejected five near misses more ("do" for "don't", "right" for
    // "left") and lost nothing, one-word phrases said alone by nine voices included; at 55 a
    // right phrase went to one ("don't left").
    double cleanSpeechOverNoiseDb = 18;
    double cleanSubstituteLog10 = 40;
    double cleanFrequentWordLog10 = 60;
    // A word left out costs less there too, as much as a changed word: with the benchmark's takes
    // judged in sessions, 30 rejected no word left out more than 40 did and lost right phrases
    // ("what is it" for "what time is it" with a pause, "you very much").
    double cleanSkipLog10 = 40;
    // A word of the opposite meaning ("right" for "left", "do" for "don't") in a word's place:
    // the near miss a learner is likeliest to make, and the one that teaches most wrong. Chosen on
    // the benchmark's dev part as the lowest cost that lost no right phrase there: at 20 in noise
    // "good morning" went to "evil morning" at 10 dB SNR, at 20 in clean speech a "turn left" to
    // "turn right" through the telephone band.
    double oppositeLog10 = 30;
    double cleanOppositeLog10 = 30;
    // Real-word rivals by span: when nothing else rejected the phrase, each word's stretch of
    // audio (its frames, the silence the alignment put beside it up to spanReachFrames, and
    // spanContextFrames of each neighbour) is decoded against up to 100 real words that could
    // have been said instead; the word is not heard when the best of them fits the span better
    // than the word (log10 per frame of the word) by more than rivalMarginLog10PerFrame plus the
    // word's score against the free phone loop. Words the
    // alignment gave fewer than rivalMinFrames frames are held against rivals only when they have
    // at least four phones (a short span cannot tell short words apart).
    bool rivalCheck = true;
    double rivalMarginLog10PerFrame = 2.5;
    // It is not heard either when its opposites alone ("can" for "can't", "was" for "wasn't",
    // "close" for "open") fit the span better than the word by more than oppositeMarginLog10PerFrame,
    // however well the word fits against the loop: the opposite is the near miss a learner is
    // likeliest to make. The negated words of right phrases that these voices say short fit their
    // affirmatives better by up to 0.77 on the benchmark's dev part; the margin keeps some room.
    double oppositeMarginLog10PerFrame = 0.9;
    int rivalMinFrames = 25;
    int spanReachFrames = 15;
    int spanContextFrames = 0;
    // The utterance's quiet start decoded before each span: the front end learns the noise it
    // removes from the first frames it hears.
    int spanLeadFrames = 8;
    // Only when the utterance's speech stands this far above the noise before it (dB,
    // speechOverNoiseDb): in strong noise the rivals fitted right words better as often as wrong ones.
    double rivalMinSpeechOverNoiseDb = 16;
    // A model's first utterance starts from the model's prior mean, which fits a given microphone
    // and voice only by chance: once the phrase decoder has searched this many frames of it, every
    // decoder starts it again from the mean of what it heard so far, while the learner speaks, and
    // it ends judged as a later one. Shorter utterances are decoded again at their end (0: always),
    // which their length keeps short. On the benchmark's dev part 120 judged as well as the end's
    // second decoding or better (first try +1, white noise at 10 dB +1); 50 and 80 lost first
    // tries and takes in noise (a mean from less speech), 160 and more changed nothing.
    int ownMeanFrames = 120;
    // A later utterance whose own cepstral mean over its first ownMeanFrames lies further from the
    // running mean than this, over C1 to C12 (Euclidean) or in C0, is heard through another
    // microphone, room or voice than the takes before: it is started again from its own mean, as a
    // first utterance is, and the voice learnt from those takes is forgotten. 0: never. Past them:
    // the first takes in noise or through the telephone band after the same voice's clean ones
    // (C0 16 to 34 above, the shape 37 to 77 away); within a session C0 stayed within 16, and the
    // shape within 41 but for reverberant rooms (up to 68), hence 60.
    double meanShiftLimit = 60, levelShiftLimit = 16;
    // The same when the noise before the speech lies this much (dB) above or below the last take's:
    // the only sign for a single word, whose own mean moves with what was said. 0: never.
    double noiseFloorShiftDb = 20;
};
Rejection rejectionFor(int threshold);

// The competitor decoder's costs for an utterance whose onset stands onsetOverNoiseDb above the
// noise before it (0: unknown, as noisy).
VariantCosts variantCostsFor(const Rejection& rejection, double onsetOverNoiseDb);

}  // namespace termix::speechrec
