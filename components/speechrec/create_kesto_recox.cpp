// The factory function of the speech recogniser control.
#include "speechrec/create_recognizer.h"

#include "kesto_recox_control.h"

namespace termix::qt {

std::unique_ptr<IKestoRecoX> createKestoRecoX(QObject* parent) {
    return std::make_unique<speechrec::KestoRecoXControl>(parent);
}

}  // namespace termix::qt
