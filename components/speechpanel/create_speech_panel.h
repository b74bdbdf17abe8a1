// Creates the learner's speech panel as a child of parent.
#pragma once
#include <QWidget>
#include <memory>
#include "controls/control_factory.h"
namespace termix::qt {
std::unique_ptr<ISrVisInterface> createSrVisInterface(QWidget* parent, const std::u16string& name,
                                                      const Place& place);
}
