// The optional tagged value of the host contract: omitted, empty, a number or a string.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "host/status.h"

namespace termix {

class Variant {
public:
    // An omitted optional argument: the error value DISP_E_PARAMNOTFOUND.
    static Variant omitted() { Variant v; v.m_value = Error{DISP_E_PARAMNOTFOUND}; return v; }

    Variant() = default;  // empty
    Variant(double number) : m_value(number) {}
    Variant(std::u16string text) : m_value(std::move(text)) {}
    Variant(const char16_t* text) : m_value(std::u16string(text)) {}

    bool isOmitted() const {
        auto* e = std::get_if<Error>(&m_value);
        return e && e->code == DISP_E_PARAMNOTFOUND;
    }
    bool isEmpty() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isNumber() const { return std::holds_alternative<double>(m_value); }
    bool isString() const { return std::holds_alternative<std::u16string>(m_value); }

    // The number; an empty value reads 0; a string is converted as a decimal number.
    // Throws Failure(type mismatch) for an omitted value or a string that is no number.
    double toNumber() const;
    // The text; a number in its shortest decimal form, empty as "". Throws for an omitted value.
    std::u16string toText() const;

    friend bool operator==(const Variant&, const Variant&) = default;

private:
    struct Error {
        HRESULT code;
        friend bool operator==(const Error&, const Error&) = default;
    };
    std::variant<std::monostate, double, std::u16string, Error> m_value;
};

}  // namespace termix
