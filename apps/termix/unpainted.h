// Keeps a headless run's windows from painting: no one looks at them, and painting was the largest
// single cost of `termix check` once the tool was shown.
#pragma once

#include <QObject>

namespace termix::host {

// While it lives, the application's widgets neither get paint requests nor paint events.
class Unpainted final : public QObject {
public:
    Unpainted();
    ~Unpainted() override;
    Unpainted(const Unpainted&) = delete;
    Unpainted& operator=(const Unpainted&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace termix::host
