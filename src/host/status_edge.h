// The edge of an interface member: no exception crosses it, a failure becomes a failing status.
#pragma once

#include <new>

#include "base/failure.h"
#include "host/status.h"

namespace termix {

// Runs body; S_OK when it returns, the failing status of the run-time error when it throws.
template <typename F>
HRESULT atEdge(F&& body) noexcept {
    try {
        body();
        return S_OK;
    } catch (const Failure& f) {
        return statusFromError(f.number());
    } catch (const std::bad_alloc&) {
        return statusFromError(err::kOutOfMemory);
    } catch (...) {
        return E_FAIL;
    }
}

}  // namespace termix
