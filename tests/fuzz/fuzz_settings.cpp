// Fuzzes the settings loaders end to end: key=value lines into the manager, then Init on the fakes.
#include "content/mod_termix.h"
#include "fakes/fake_world.h"
#include "fuzz_common.h"
#include "tool/c_termix.h"
#include "window/frm_termix.h"

using namespace termix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t choice = in.byte();

    fakes::FakeWorld w;
    // A few files the settings may name, so that both the found and the missing paths are taken.
    auto& files = w.toolkit();
    files.addFile(u"/lesson/interface/toolbar.txt", "button Help\n");
    files.addFile(u"/lesson/interface/nav.txt", "button Next\n");
    files.addPictureFile(u"/lesson/tool/back.bmp", 40, 30);
    files.addPictureFile(u"/lesson/tool/trans.bmp", 8, 8);
    files.addFile(u"/lesson/tool/hot.cur");
    files.addFile(u"/lesson/tool/broken.bmp");
    files.markUnloadable(u"/lesson/tool/broken.bmp");
    if (choice & 1) w.manager().tempFolder = u"";

    for (const auto& line : fuzz::utf8Lines(in.rest())) {
        // As the lesson folder reads settings.txt: the first "=" splits, the key is trimmed.
        const std::size_t eq = line.find(u'=');
        if (eq == std::u16string::npos || (!line.empty() && line[0] == u'#')) continue;
        w.manager().setSetting(trimSpaces(std::u16string_view(line).substr(0, eq)), line.substr(eq + 1));
    }

    ComPtr<CTermix> tool = CTermix::create();
    std::u16string id = u"Termix1";
    VARIANT_BOOL ok = 0;
    // Init traps and reports everything itself: it must return a status, never throw.
    const HRESULT status = tool->Init(w.mgr(), id, w.parentHwnd(), &ok);
    if (status < 0) fuzz::fail("Init failed at the edge");
    for (const auto& r : w.manager().reports) {
        if (fuzz::showing()) std::fprintf(stderr, "show: report %d \"%s\"\n", int(r.first), toUtf8(r.second).c_str());
        if (r.first < 0 || r.first > 13) fuzz::fail("report code", std::to_string(r.first));
    }
    if (choice & 2) {
        // The rest of the life of a tool that loaded whatever the settings said.
        w.manager().addRule(u"text Good morning");
        w.manager().addRule(u"example Good morning, sir.");
        (void)tool->Startup();
        (void)tool->Shutdown();
    }
    return 0;
}
