// The component library's count of live objects.
#include "host/unknown.h"

namespace termix {

std::atomic<long>& liveObjectCount() {
    static std::atomic<long> count{0};
    return count;
}

}  // namespace termix
