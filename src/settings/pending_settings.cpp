// Placeholders until the settings procedures are built; each throws. Delete as they are implemented.
#include "tool/c_termix.h"
#include "util/failure.h"

namespace termix {
namespace { [[noreturn]] void pending() { throw Failure(err::kInvalidCall, u"not built yet"); } }

// Gives the settings methods of CTermix bodies that all end in the same Failure. Because pending
// is [[noreturn]], the methods with a result need no return statement. A real definition of one of
// them cannot be linked beside its line here, since a member function may be defined only once.
bool CTermix::LoadSettings() { pending(); }
bool CTermix::LoadFormSection(IStringCollection&) { pending(); }
bool CTermix::LoadToolbarSection(IStringCollection&) { pending(); }
bool CTermix::LoadNavigationSection(IStringCollection&) { pending(); }
bool CTermix::LoadClientSection(IStringCollection&) { pending(); }
std::u16string CTermix::ReadSetting(IStringCollection&, const std::u16string&) { pending(); }
void CTermix::AddPanelLabel(IStringCollection&, int16_t, const std::u16string&) { pending(); }
int16_t CTermix::PanelFontIndex(const std::u16string&) { pending(); }
OLE_COLOR CTermix::ParseColor(const std::u16string&) { pending(); }
}  // namespace termix
