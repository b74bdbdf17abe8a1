// Dereferencing an installed service or a control that may be missing, as a run-time error.
#pragma once

#include <memory>

#include "base/failure.h"

namespace termix {

// *p; Failure(91, object variable not set) when p is null.
template <typename T>
T& required(T* p) {
    if (!p) throw Failure(err::kObjectNotSet);
    return *p;
}

template <typename T>
T& required(const std::unique_ptr<T>& p) {
    return required(p.get());
}

}  // namespace termix
