// A tool object in a fake world, with helpers for Init and the manager's reports.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fakes/fake_world.h"
#include "tool/c_termix.h"
#include "window/frm_termix.h"

namespace termix {

class ToolTest : public testing::Test {
protected:
    using Report = std::pair<int32_t, std::u16string>;

    // The settings that let every section load without reports.
    void usableSettings() {
        w.manager().setSetting(u"toolbar", u"toolbar.txt");
        w.manager().setSetting(u"nav", u"nav.txt");
        w.toolkit().addFile(u"/lesson/interface/toolbar.txt", "button Help\n");
        w.toolkit().addFile(u"/lesson/interface/nav.txt", "button Next\n");
    }

    VARIANT_BOOL init(HWND parent) {
        VARIANT_BOOL ok = 0;
        m_lastStatus = tool->Init(w.mgr(), toolId, parent, &ok);
        return ok;
    }
    VARIANT_BOOL init() { return init(w.parentHwnd()); }
    HRESULT lastStatus() const { return m_lastStatus; }

    const std::vector<Report>& reports() { return w.manager().reports; }

    fakes::FakeWorld w;
    ComPtr<CTermix> tool = CTermix::create();
    std::u16string toolId = u"Termix1";

private:
    HRESULT m_lastStatus = E_FAIL;
};

}  // namespace termix
