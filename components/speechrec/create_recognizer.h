// Creates the speech recogniser control (invisible); events arrive on the calling (UI) thread.
#pragma once
#include <QObject>
#include <memory>
#include "controls/kesto_recox.h"
namespace termix::qt {
std::unique_ptr<IKestoRecoX> createKestoRecoX(QObject* parent);
}
