// SplitList: a comma-separated list into trimmed parts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace termix {

// The parts into parts (from index 0) and their count; 0 for an empty text, which leaves parts as
// they were. An empty part between two commas stays; an empty part after the last comma is dropped.
int16_t SplitList(const std::u16string& text, std::vector<std::u16string>& parts);

}  // namespace termix
