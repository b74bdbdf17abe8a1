// The process-wide installed services.
#include "controls/services.h"

namespace termix {

namespace {
Services& slot() {
    static Services s;
    return s;
}
}  // namespace

const Services& services() { return slot(); }
void installServices(const Services& s) { slot() = s; }

}  // namespace termix
