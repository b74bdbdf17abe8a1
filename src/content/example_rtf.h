// The rich text of the examples gathered so far, from the rich-text library.
#pragma once

#include <string>

#include "content/lesson_content.h"

namespace termix {

// CreateRTFText for the tool's ExampleList with the sentence pane's handle and margins; the
// SentenceFormat travels as UTF-8 and takes back what the library left in it.
std::string createExampleRtf(LessonContent& tool, bool& rtfFirstCall);

}  // namespace termix
