// The phone set of an acoustic model, read from its model definition (mdef) file.
#pragma once

#include <string>
#include <vector>

namespace termix::speechrec {

// The context-independent phones of the model, sorted, without silence and noise fillers
// ("+NOISE+"): the phones a pronunciation may use. Reads the binary and the text form of the
// file; empty when it cannot be read or is neither.
std::vector<std::string> modelPhones(const std::string& mdefPath);

}  // namespace termix::speechrec
