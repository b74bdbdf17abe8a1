// The phone set of an acoustic model, read from its model definition (mdef) file.
#pragma once

#include <string>
#include <vector>

namespace termix::speechrec {

struct ModelDefinition {
    // The context-independent phones of the model, sorted, without silence and noise fillers
    // ("+NOISE+"): the phones a pronunciation may use.
    std::vector<std::string> phones;
    // The emitting states of each phone's HMM, so a phone takes at least this many frames; 0 when
    // the phones differ (or it could not be read).
    int emittingStates = 0;
    // Every base phone in the file's order, silence and fillers included, and the count of their
    // own (context-independent) states: when it is phones × emittingStates, phone i's own states
    // are i × emittingStates onwards, as PocketSphinx numbers them.
    std::vector<std::string> basePhones;
    int contextIndependentStates = 0;
};

// Reads the binary and the text form of the file; empty when it cannot be read or is neither.
ModelDefinition readModelDefinition(const std::string& mdefPath);

}  // namespace termix::speechrec
