// The practice window over the fake world: a small lesson, the window loaded and started, its own
// events collected as lines.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "content/mod_termix.h"
#include "fakes/fake_world.h"
#include "window/frm_termix.h"

namespace termix::testing {

class WindowTest : public ::testing::Test {
protected:
    static constexpr const char16_t* kAudio = u"/audio/";
    static constexpr const char16_t* kTemp = u"/tmp/rec.wav";
    static constexpr HCURSOR kArrow = fakes::FakeCursors::kArrow;
    static constexpr HCURSOR kWait = fakes::FakeCursors::kWait;

    WindowTest() {
        w.bindEvents({
            [this](const std::u16string& n) { raised.push_back("NavigationClicked(" + toUtf8(n) + ")"); },
            [this](const std::u16string& n) { raised.push_back("ToolbarClicked(" + toUtf8(n) + ")"); },
            [this](const std::u16string& n) { raised.push_back("DictionaryClicked(" + toUtf8(n) + ")"); },
            [this](int32_t code, const std::u16string& m) {
                raised.push_back("NotifyError(" + std::to_string(code) + "," + toUtf8(m) + ")");
            },
        });
        modTermixState& mod = modTermix();
        mod.AudioFolder = kAudio;
        mod.TempWaveFile = kTemp;
        mod.InterfaceFolder = u"/interface/";
        mod.SpeechFolder = u"/speech/";
        mod.RightWav = u"right.wav";
        mod.WrongWav = u"wrong.wav";
        world.quiet([&] {
            w.Load();
            for (const char16_t* b : {u"btnPlayList1", u"btnPlayList2", u"btnPlayList3", u"btnStopList", u"btnPrint",
                                      u"btnTransOn", u"btnTransOff"})
                world.rose("rosBackground").addButton(b);
            world.rose("rosBackground").button(u"btnStopList")->state = 1;
        });
    }

    // Items "item0".."item<n-1>": item i has the text range 10i..10i+5, last line 2i, a word link
    // 2i+1 and a separator link 2i+2, its audio file, phrase, translation and example rich text.
    void lesson(int n) {
        modTermixState& mod = modTermix();
        mod.ItemList.assign(static_cast<std::size_t>(n), {});
        mod.LinkList.clear();
        std::u16string text;
        for (int i = 0; i < n; ++i) {
            const std::u16string k = fromAscii(std::to_string(i));
            StudyItem& item = mod.ItemList[static_cast<std::size_t>(i)];
            item.AudioFile = u"item" + k + u".wav";
            item.Phrase = u"phrase " + k;
            item.Translation = u"translation " + k;
            item.ExampleRtf = "rtf" + std::to_string(i);
            item.TextStart = static_cast<int16_t>(10 * i);
            item.TextEnd = static_cast<int16_t>(10 * i + 5);
            item.LastLine = static_cast<int16_t>(2 * i);
            mod.LinkList.append({item.TextStart, static_cast<int16_t>(10 * i + 4), static_cast<int16_t>(i), true});
            mod.LinkList.append({static_cast<int16_t>(10 * i + 5), item.TextEnd, static_cast<int16_t>(i), false});
            text += u"word" + k + u"!    ";  // "wordK!" then padding to 10 characters
            text.resize(static_cast<std::size_t>(10 * (i + 1)), u' ');
            world.toolkit().addFile(kAudio + item.AudioFile);
        }
        mod.LinkCount = mod.LinkList.count();
        world.quiet([&] {
            auto& list = world.rivet("RivetList");
            list.setText(text);
            for (int32_t id = 1; id <= mod.LinkList.count(); ++id)
                list.AddLink(mod.LinkList(id).LinkStart, mod.LinkList(id).LinkEnd, 1, id);
        });
    }

    // A lesson of n items, the window started (engine connected, SrMode as given), the log cleared.
    void started(int n, bool srMode = false) {
        lesson(n);
        modTermix().SrMode = srMode;
        world.quiet([&] { w.Start(); });
        world.clearLog();
        raised.clear();
    }

    fakes::FakeKestoRecoX& sr() { return world.sr(); }
    fakes::FakeSrVisInterface& panel() { return world.panel(); }
    fakes::FakeRivetText& list() { return world.rivet("RivetList"); }
    fakes::FakeRivetText& sentences() { return world.rivet("rivetSent"); }
    fakes::FakeRose& background() { return world.rose("rosBackground"); }
    fakes::FakeForm& form() { return world.form(); }

    // The learner has the practice on, with the microphone and recognition switches as given;
    // RecStatus, the recording and the active phrase as the window would have them.
    void practising(bool mic, bool recognition) {
        world.quiet([&] {
            panel().recModeOn = true;
            panel().micSwitchOn = mic;
            panel().srModeOn = recognition;
            w.ResetRecStatus();
        });
        world.clearLog();
    }

    // The window takes input again, under the normal cursor.
    bool windowUsable() { return form().enabled && world.cursors().current == kArrow; }

    fakes::FakeWorld world;
    frmTermix w;
    std::vector<std::string> raised;
};

}  // namespace termix::testing
