// The handle registry: every toolkit window has a handle, a class name, a title and two style words.
#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "platform/handles.h"

namespace termix::qt {

struct WindowEntry {
    QPointer<QWidget> widget;
    std::u16string className;
    int32_t style = 0;
    int32_t exStyle = 0;
};

class WindowRegistry {
public:
    static WindowRegistry& instance();

    // A new handle for the widget (the same one when it is registered already). The entry goes
    // when the widget is destroyed or unregistered.
    HWND add(QWidget* widget, const std::u16string& className);
    void remove(HWND handle);
    WindowEntry* find(HWND handle);
    HWND handleOf(const QWidget* widget) const;
    // The registered windows whose nearest registered ancestor is parent (0: top-level ones),
    // in registration order.
    std::vector<HWND> childrenOf(HWND parent) const;

private:
    HWND parentOf(const QWidget* widget) const;
    std::map<HWND, WindowEntry> m_entries;
    HWND m_next = 0x10000;
};

}  // namespace termix::qt
