// Window lookup by class and title, embedding into the host's document area, style words.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/form_window.h"
#include "platform/qt_bridge.h"
#include "platform/qt_window_system.h"
#include "platform/twips.h"

namespace termix::qt {
namespace {

// A host main window with its document area and a titled decoy of the same class before it.
struct Host {
    // Both candidates sit under the central widget, which is not registered itself, so a search
    // from the host has to look below its direct children. The decoy is created first to come
    // first in child order, and the area gets no title.
    Host() {
        auto* central = new QWidget;
        host.setCentralWidget(central);
        decoy = new QWidget(central);
        decoy->setWindowTitle("Decoy");
        area = new QMdiArea(central);
        area->resize(800, 600);
        hostHandle = registerWindow(&host, u"HostFrame");
        decoyHandle = registerWindow(decoy, u"MDIClient");
        areaHandle = registerWindow(area, u"MDIClient");
        host.resize(800, 600);
        host.show();
    }
    // The main window owns the central widget and through it the decoy and the area, so the raw
    // pointers below are valid only as long as this member.
    QMainWindow host;
    QWidget* decoy;
    QMdiArea* area;
    HWND hostHandle, decoyHandle, areaHandle;
};

TEST(WindowSystem, FindsAChildByClassAndExactTitle) {
    Host h;
    QtWindowSystem ws;
    EXPECT_EQ(ws.FindWindowEx(h.hostHandle, 0, u"MDIClient", u""), h.areaHandle);  // only untitled windows
    EXPECT_EQ(ws.FindWindowEx(h.hostHandle, 0, u"MDIClient", u"Decoy"), h.decoyHandle);
    EXPECT_EQ(ws.FindWindowEx(h.hostHandle, 0, u"MDIClient", std::nullopt), h.decoyHandle);  // any title
    // The search resumes after the given child, so the decoy is passed over.
    EXPECT_EQ(ws.FindWindowEx(h.hostHandle, h.decoyHandle, u"MDIClient", std::nullopt), h.areaHandle);
    // Titles are compared with their case.
    EXPECT_EQ(ws.FindWindowEx(h.hostHandle, 0, u"MDIClient", u"decoy"), 0);
    EXPECT_EQ(ws.FindWindowEx(h.hostHandle, 0, u"Other", std::nullopt), 0);
}

TEST(WindowSystem, TheToolWindowBecomesADocumentSubWindow) {
    Host h;
    QtWindowSystem ws;
    FormWindow form(u"frmTermix", 366, 247);
    const HWND client = ws.FindWindowEx(h.hostHandle, 0, u"MDIClient", u"");
    EXPECT_EQ(ws.SetParent(form.hWnd(), client), 0);  // it was a top-level window
    // The new bit is ORed into the style just read, so the other bits stay. The parent is set
    // before the extended style here; another test does it the other way round.
    ws.SetWindowLong(form.hWnd(), GWL_STYLE, ws.GetWindowLong(form.hWnd(), GWL_STYLE) | WS_CHILD);
    const int32_t ex = ws.GetWindowLong(form.hWnd(), GWL_EXSTYLE);
    EXPECT_TRUE(ex & WS_EX_APPWINDOW);
    // SetWindowLong returns the value it replaced, hence ex and not the new word.
    EXPECT_EQ(ws.SetWindowLong(form.hWnd(), GWL_EXSTYLE, (ex & ~WS_EX_APPWINDOW) | WS_EX_MDICHILD), ex);

    // QMdiArea puts an embedded widget inside a QMdiSubWindow, so the form's direct parent is that
    // frame and not the area.
    auto* sub = qobject_cast<QMdiSubWindow*>(form.widget()->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(h.area->subWindowList().size(), 1);
    EXPECT_FALSE(form.widget()->isWindow());
    EXPECT_EQ(ws.FindWindowEx(client, 0, u"TermixForm", std::nullopt), form.hWnd());
    EXPECT_EQ(ws.SetParent(form.hWnd(), client), client);  // already inside: the same parent reported

    // Geometry in twips, relative to the document area.
    const float tpp = twipsPerPixelX();
    // Pixels times twips per pixel: if tpp were 15, 10 pixels would be 150 twips. Once embedded,
    // the form's Move sets the geometry of the sub-window around it.
    form.Move(10 * tpp, 20 * tpp, 300 * tpp, 200 * tpp);
    form.setVisible(true);
    EXPECT_TRUE(sub->isVisible());
    EXPECT_EQ(sub->geometry(), QRect(10, 20, 300, 200));
    EXPECT_FLOAT_EQ(form.Left(), 10 * tpp);
    EXPECT_FLOAT_EQ(form.Height(), 200 * tpp);
    // It moves with the host.
    const QPoint before = form.widget()->mapToGlobal(QPoint(0, 0));
    h.host.move(h.host.pos() + QPoint(50, 30));
    EXPECT_EQ(form.widget()->mapToGlobal(QPoint(0, 0)), before + QPoint(50, 30));
}

TEST(WindowSystem, TheMdiChildBitSetBeforeReparentingEmbedsAtOnce) {
    Host h;
    QtWindowSystem ws;
    FormWindow form(u"frmTermix", 100, 80);
    ws.SetWindowLong(form.hWnd(), GWL_EXSTYLE, WS_EX_MDICHILD);
    ws.SetParent(form.hWnd(), h.areaHandle);
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(form.widget()->parentWidget()), nullptr);
}

TEST(WindowSystem, UnknownWindowsAndIndicesFail) {
    QtWindowSystem ws;
    // Zero can also be a valid style word, so only errno tells a failure apart. It is cleared
    // first because successful calls need not reset it.
    errno = 0;
    EXPECT_EQ(ws.GetWindowLong(4242, GWL_STYLE), 0);
    EXPECT_NE(errno, 0);
    FormWindow form(u"f", 10, 10);
    EXPECT_EQ(ws.GetWindowLong(form.hWnd(), -21), 0);
    EXPECT_EQ(ws.SetParent(form.hWnd(), 4242), 0);
}

TEST(WindowSystem, AnUnloadedWindowHasNoHandleAnyMore) {
    QtWindowSystem ws;
    Host h;
    auto form = std::make_unique<FormWindow>(u"frmTermix", 50, 50);
    ws.SetWindowLong(form->hWnd(), GWL_EXSTYLE, WS_EX_MDICHILD);
    ws.SetParent(form->hWnd(), h.areaHandle);
    // Read before Unload, to compare with what the form still reports afterwards.
    const float width = form->Width();
    form->Unload();
    // The handle is dead as soon as Unload returns, although the FormWindow object itself lives on
    // in the unique_ptr.
    EXPECT_EQ(widgetOfHandle(form->hWnd()), nullptr);
    EXPECT_FLOAT_EQ(form->Width(), width);  // reads go on
    // No event loop runs here, so deferred deletions have to be delivered by hand before the
    // area's list is empty.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(h.area->subWindowList().isEmpty());
}

TEST(SystemCalls, GuidsAreRandomVersionFour) {
    PosixSystem system;
    GUID a, b;
    ASSERT_EQ(system.CoCreateGuid(&a), S_OK);
    ASSERT_EQ(system.CoCreateGuid(&b), S_OK);
    EXPECT_FALSE(a == b);
    // The version is the top four bits of Data3: 0x4ABC >> 12 gives 4.
    EXPECT_EQ(a.Data3 >> 12, 4);
    // The variant is the top two bits, which have to be 10: 0x9F & 0xC0 gives 0x80.
    EXPECT_EQ(a.Data4[0] & 0xC0, 0x80);
}

}  // namespace
}  // namespace termix::qt
