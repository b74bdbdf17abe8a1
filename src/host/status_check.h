// Turns a failing status from a call across the host contract into a run-time error.
#pragma once

#include "base/failure.h"
#include "host/status.h"

namespace termix {

// Throws Failure(kHostFailure) when hr is a failing status; returns hr otherwise.
inline HRESULT check(HRESULT hr) {
    if (failed(hr)) throw Failure(err::kHostFailure, u"Automation error");
    return hr;
}

}  // namespace termix
