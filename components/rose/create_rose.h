// Creates the script-driven button panel as a child of parent.
#pragma once
#include <QWidget>
#include <memory>
#include "controls/control_factory.h"
namespace termix::qt {
std::unique_ptr<IRose> createRose(QWidget* parent, const std::u16string& name, const Place& place);
}
