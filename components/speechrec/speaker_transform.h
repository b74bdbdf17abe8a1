// A speaker-adaptive transform of the model's means (PocketSphinx's MLLR text file), checked
// against the model before a decoder is given it: the decoder reads past the transform's arrays
// when their lengths differ from the model's feature streams.
#pragma once

#include <string>
#include <vector>

namespace termix::speechrec {

// The lengths of the model's feature streams, from the header of its means file; empty when it
// cannot be read.
std::vector<int> featureStreamLengths(const std::string& acousticModel);

// Empty when the transform fits the model: one class, then for each of the model's streams in
// order its length, a square matrix, an offset and a variance scale of that length, all finite,
// and nothing after. Otherwise why it does not.
std::string speakerTransformMismatch(const std::string& transformPath, const std::string& acousticModel);

}  // namespace termix::speechrec
