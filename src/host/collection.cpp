// The standard string collection.
#include "host/collection.h"

#include <cmath>

#include "base/text.h"

namespace termix {

constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);

void StringCollection::add(std::u16string key, std::u16string value) {
    // An empty key is never indexed, so repeated adds with one append instead of replacing each
    // other.
    if (key.empty()) {
        add(std::move(value));
        return;
    }
    // The size before the append is the new pair's position: with two items stored, 2. It stays
    // valid because nothing is removed or reordered.
    const auto [at, added] = m_index.try_emplace(toLower(key), m_items.size());
    if (!added) {
        m_items[at->second].second = std::move(value);
        return;
    }
    m_items.emplace_back(std::move(key), std::move(value));
}

void StringCollection::add(std::u16string value) { m_items.emplace_back(std::u16string(), std::move(value)); }

HRESULT StringCollection::Count(int32_t* result) {
    if (!result) return E_POINTER;
    *result = static_cast<int32_t>(m_items.size());
    return S_OK;
}

HRESULT StringCollection::Item(const Variant& index, std::u16string* result) {
    if (!result) return E_POINTER;
    if (index.isString()) {
        // A string is only ever a key: "2" does not mean position 2.
        const auto at = m_index.find(toLower(index.toText()));
        if (at == m_index.end()) return E_INVALIDARG;
        *result = m_items[at->second].second;
        return S_OK;
    }
    if (index.isNumber()) {
        // Under default rounding, halves go to even: 1.5 and 2.5 both give 2, 0.5 gives 0 and
        // fails.
        const double n = std::nearbyint(index.toNumber());
        // Compared as double before the cast, so NaN or a huge number fails here.
        if (n >= 1 && n <= static_cast<double>(m_items.size())) {
            *result = m_items[static_cast<std::size_t>(n) - 1].second;
            return S_OK;
        }
    }
    return E_INVALIDARG;
}

}  // namespace termix
