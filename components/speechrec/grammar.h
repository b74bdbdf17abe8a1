// The recognition grammar: the active phrases side by side with a penalised phone loop.
#pragma once

#include <string>
#include <vector>

struct fsg_model_s;

namespace termix::speechrec {

class Engine;

// Start -> one path of words per phrase -> final, and start -> phone+ -> final, where every
// phone costs log10Penalty (a log10 probability, below 0). An utterance whose best path is the
// phone loop is rejected; the closer the penalty is to 0, the more is rejected. With
// loop = false there is no phone loop: every utterance goes to the nearest phrase.
// Call under the engine's lock; the caller frees the result with fsg_model_free.
fsg_model_s* buildGrammar(Engine& engine, const std::vector<std::vector<std::string>>& phrases, bool loop,
                          double log10Penalty);

// The per-phone penalty for a RejectionThreshold: 0 none (no loop, nothing is rejected), 1 lenient
// ... 2 default ... higher is stricter. See docs/speech-recognition.md for the measured effect.
bool rejectionLoop(int threshold);
double phonePenaltyLog10(int threshold);

}  // namespace termix::speechrec
