// Conversion of the arguments and results of recorded calls to the log's Value.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "recording/call_log.h"

namespace termix::recording {

// A float as the double of its shortest decimal form (8.25f -> 8.25, 0.1f -> 0.1, not 0.100000001...).
double floatValue(float v);
// UTF-8 text (the 8-bit library strings) as a Value text.
Value utf8Value(std::string_view text);

template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Booleans, numbers and texts as themselves; pictures and fonts (shared objects) as null;
// an empty optional as null.
template <typename T>
Value toValue(const T& v) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, Value>) {
        return v;
    } else if constexpr (std::is_same_v<U, bool>) {
        return v;
    } else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>) {
        return static_cast<int64_t>(v);
    } else if constexpr (std::is_same_v<U, float>) {
        return floatValue(v);
    } else if constexpr (std::is_floating_point_v<U>) {
        return static_cast<double>(v);
    } else if constexpr (std::is_convertible_v<const U&, std::u16string_view>) {
        return std::u16string(std::u16string_view(v));
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        return utf8Value(v);
    } else if constexpr (IsSharedPtr<U>::value || std::is_null_pointer_v<U>) {
        return std::monostate{};
    } else if constexpr (IsOptional<U>::value) {
        return v ? toValue(*v) : Value{};
    } else {
        static_assert(sizeof(U) == 0, "no Value conversion for this type");
    }
}

}  // namespace termix::recording
