// A tool object with a loaded window and a manager, for driving one settings section at a time.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/mod_termix.h"
#include "fakes/fake_world.h"
#include "tool/c_termix.h"
#include "window/frm_termix.h"

namespace termix {

class SettingsTest : public testing::Test {
protected:
    using Report = std::pair<int32_t, std::u16string>;

    // The manager is attached before the window loads, and the folders end in a separator because
    // the sections drop their last character. The log is cleared last, so a test sees just the
    // lines its own section causes.
    void SetUp() override {
        w.quiet([&] {
            tool->m_Manager = ComPtr<IToolManager>(&w.manager());
            tool->m_MyForm->Load();
            modTermix().ToolFolder = u"/lesson/tool/";
            modTermix().InterfaceFolder = u"/lesson/interface/";
        });
        w.clearLog();
    }

    void set(const std::u16string& key, const std::u16string& value) { w.manager().setSetting(key, value); }
    IStringCollection& settings() { return *w.manager().settings; }
    // A reference to the live list, so reports added after the call show up in it.
    const std::vector<Report>& reports() { return w.manager().reports; }
    std::vector<std::string> lines(const std::string& target) { return w.linesFor({target}); }

    // w must stay declared before tool: members are destroyed in reverse order, so the tool goes
    // while the world it uses still exists.
    fakes::FakeWorld w;
    ComPtr<CTermix> tool = CTermix::create();
};

}  // namespace termix
