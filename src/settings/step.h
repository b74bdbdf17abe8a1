// Containment of one step of a settings section: a failing step is skipped and empties the current value.
#pragma once

#include <string>
#include <utility>

#include "base/failure.h"

namespace termix::settings {

// Runs one read, assignment or call. When it fails, the current value becomes empty and the
// section goes on with its next step.
template <typename F>
void step(std::u16string& current, F&& body) {
    try {
        std::forward<F>(body)();
    } catch (const Failure&) {
        current.clear();
    }
}

}  // namespace termix::settings
