// Error numbers and their descriptions.
#include "base/failure.h"

#include "base/text.h"

namespace termix {

// m_what is built from m_description because description has already been moved from by then. This
// relies on the class declaring m_description before m_what, since members are initialised in
// declaration order. Failure(6) gives what() as "error 6: Overflow".
Failure::Failure(int32_t number, std::u16string description)
    : m_number(number), m_description(std::move(description)),
      m_what("error " + std::to_string(number) + ": " + toUtf8(m_description)) {}

Failure::Failure(int32_t number) : Failure(number, standardDescription(number)) {}

std::u16string standardDescription(int32_t number) {
    // Numbers without a case of their own share the default text, so a description is never empty.
    switch (number) {
    case err::kInvalidCall: return u"Invalid procedure call or argument";
    case err::kOverflow: return u"Overflow";
    case err::kSubscriptOutOfRange: return u"Subscript out of range";
    case err::kTypeMismatch: return u"Type mismatch";
    case err::kFileNotFound: return u"File not found";
    case err::kObjectNotSet: return u"Object variable not set";
    case err::kHostFailure: return u"Automation error";
    default: return u"Application-defined or object-defined error";
    }
}

}  // namespace termix
