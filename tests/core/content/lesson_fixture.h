// A tool object with its window loaded on the fakes and the fake manager set, for the lesson tests.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "content/mod_termix.h"
#include "fakes/fake_world.h"
#include "tool/c_termix.h"
#include "window/frm_termix.h"

namespace termix {

class LessonTest : public testing::Test {
protected:
    LessonTest() {
        w.quiet([&] { tool->m_MyForm->Load(); });
        tool->m_Manager = ComPtr<IToolManager>(&w.manager());
        tool->CtSymbol = u"\u2020";
    }

    // Parses the lines with the fake manager's rules collection.
    bool parse(const std::vector<std::u16string>& lines) {
        for (const auto& l : lines) w.manager().addRule(l);
        return tool->ParseRules(*w.manager().rules);
    }

    modTermixState& lesson() { return modTermix(); }
    std::vector<std::string> mgr() const { return w.linesFor({"mgr"}); }
    fakes::FakeRivetText& list() { return w.rivet("RivetList"); }

    // Each link as "start-end w|s" (word or separator) with its item: "0-3 w 0".
    std::vector<std::string> links() const {
        std::vector<std::string> out;
        const LinkTable& table = modTermix().LinkList;
        for (int32_t k = 1; k <= table.count(); ++k) {
            const ListLink& l = table(k);
            out.push_back(std::to_string(l.LinkStart) + "-" + std::to_string(l.LinkEnd) + (l.IsWord ? " w " : " s ") +
                          std::to_string(l.ItemIndex));
        }
        return out;
    }

    // The list text under each link, in order.
    std::vector<std::u16string> linkTexts() const {
        std::vector<std::u16string> out;
        const auto& m = modTermix();
        for (int32_t k = 1; k <= m.LinkList.count(); ++k) {
            const ListLink& l = m.LinkList(k);
            out.push_back(m.ListText.substr(static_cast<std::size_t>(l.LinkStart),
                                            static_cast<std::size_t>(l.LinkEnd - l.LinkStart + 1)));
        }
        return out;
    }

    fakes::FakeWorld w;
    ComPtr<CTermix> tool = CTermix::create();
};

}  // namespace termix
