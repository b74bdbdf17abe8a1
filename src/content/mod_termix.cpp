// The process-wide module state.
#include "content/mod_termix.h"

#include "base/failure.h"

namespace termix {

// Holds the single lesson state and range-checks access to its links, numbered from 1, and its
// items, numbered from 0.
const ListLink& LinkTable::operator()(int32_t k) const {
    if (k < 1 || k > count()) throw Failure(err::kSubscriptOutOfRange);
    return m_links[static_cast<std::size_t>(k - 1)];
}

ListLink& LinkTable::operator()(int32_t k) {
    if (k < 1 || k > count()) throw Failure(err::kSubscriptOutOfRange);
    return m_links[static_cast<std::size_t>(k - 1)];
}

modTermixState& modTermix() {
    static modTermixState state;
    return state;
}

// Assigns into the same object, so references to the state itself stay valid, while those to its
// items or links do not.
void resetModTermix() { modTermix() = modTermixState(); }

// The reference lasts only until ItemList grows or is reassigned.
StudyItem& itemAt(int32_t index) {
    auto& items = modTermix().ItemList;
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) throw Failure(err::kSubscriptOutOfRange);
    return items[static_cast<std::size_t>(index)];
}

}  // namespace termix
