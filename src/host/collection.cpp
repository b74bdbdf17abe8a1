// The standard string collection.
#include "host/collection.h"

#include <cmath>

#include "base/text.h"

namespace termix {

constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);

void StringCollection::add(std::u16string key, std::u16string value) {
    for (auto& item : m_items) {
        if (!key.empty() && equalsIgnoreCase(item.first, key)) {
            item.second = std::move(value);
            return;
        }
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
        const std::u16string key = index.toText();
        for (const auto& item : m_items) {
            if (!item.first.empty() && equalsIgnoreCase(item.first, key)) {
                *result = item.second;
                return S_OK;
            }
        }
        return E_INVALIDARG;
    }
    if (index.isNumber()) {
        const double n = std::nearbyint(index.toNumber());
        if (n >= 1 && n <= static_cast<double>(m_items.size())) {
            *result = m_items[static_cast<std::size_t>(n) - 1].second;
            return S_OK;
        }
    }
    return E_INVALIDARG;
}

}  // namespace termix
