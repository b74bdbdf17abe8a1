// The run-time error of the system: a number and a description, thrown by any failing call.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace termix {

// Error numbers the system relies on, with their standard descriptions.
namespace err {
constexpr int32_t kInvalidCall = 5;
constexpr int32_t kOverflow = 6;
constexpr int32_t kOutOfMemory = 7;
constexpr int32_t kSubscriptOutOfRange = 9;
constexpr int32_t kTypeMismatch = 13;
constexpr int32_t kFileNotFound = 53;
constexpr int32_t kObjectNotSet = 91;
constexpr int32_t kHostFailure = 440;  // a failing status from a call across the host contract
}  // namespace err

// Thrown where a called procedure fails; caught only where a procedure's error style says so.
class Failure : public std::exception {
public:
    Failure(int32_t number, std::u16string description);
    explicit Failure(int32_t number);  // standard description for the number

    int32_t number() const noexcept { return m_number; }
    const std::u16string& description() const noexcept { return m_description; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    int32_t m_number;
    std::u16string m_description;
    std::string m_what;
};

// The standard description of an error number ("Overflow", "Type mismatch", ...).
std::u16string standardDescription(int32_t number);

}  // namespace termix
