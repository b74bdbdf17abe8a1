// Placeholders until the rules parser is built; each throws. Delete as they are implemented.
#include "tool/c_termix.h"
#include "util/failure.h"

namespace termix {
namespace { [[noreturn]] void pending() { throw Failure(err::kInvalidCall, u"not built yet"); } }

bool CTermix::ParseRules(IStringCollection&) { pending(); }
void CTermix::AppendItemText(const std::u16string&, int32_t&, int16_t&) { pending(); }
std::u16string CTermix::ConvertExample(const std::u16string&) { pending(); }
int16_t CTermix::SplitList(const std::u16string&, std::vector<std::u16string>&) { pending(); }
}  // namespace termix
