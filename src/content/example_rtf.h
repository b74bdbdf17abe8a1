// The rich text of the examples gathered so far, from the rich-text library.
#pragma once

#include <string>

#include "tool/c_termix.h"

namespace termix {

// CreateRTFText for the tool's ExampleList with the sentence pane's handle and margins; the
// SentenceFormat travels as UTF-8 and takes back what the library left in it.
std::string createExampleRtf(CTermix& tool, bool& rtfFirstCall);

}  // namespace termix
