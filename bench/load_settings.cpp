// Loading the settings with every key of the Form, Toolbar, Navigation and Client sections set, through the test doubles.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/settings/client_keys.h"
#include "fakes/fake_world.h"
#include "tool/c_termix.h"
#include "window/frm_termix.h"

namespace {

using namespace termix;

using Key = std::pair<std::u16string, std::u16string>;

// Every key the four sections read, with valid values; the Client keys are the ones its tests use.
std::vector<Key> allKeys() {
    std::vector<Key> keys = {
        {u"WIDTH", u"640"}, {u"HEIGHT", u"420"}, {u"PICTURE", u"back.bmp"}, {u"BACKCOLOR", u"&HF4F0E8"},
        {u"toolbar", u"toolbar.txt"}, {u"toolbar.left", u"14"}, {u"toolbar.top", u"200"},
        {u"toolbar.width", u"56"}, {u"toolbar.height", u"200"},
        {u"help", u"help01"}, {u"culturetip", u"tips01"}, {u"learningstrategy", u"strategies01"},
        {u"nav", u"nav.txt"}, {u"nav.left", u"14"}, {u"nav.top", u"58"}, {u"nav.width", u"56"},
        {u"nav.height", u"132"},
    };
    for (auto& k : allClientKeys()) keys.push_back(std::move(k));
    // Three more labels, so that the label series runs more than once.
    for (int n = 1; n <= 3; ++n) {
        const std::u16string p = u"label(" + std::u16string(1, static_cast<char16_t>(u'0' + n)) + u").";
        keys.push_back({p + u"caption", u"\"Label\""});
        keys.push_back({p + u"left", u"400"});
        keys.push_back({p + u"top", u"14"});
        keys.push_back({p + u"fontname", u"Arial"});
        keys.push_back({p + u"fontsize", u"10"});
        keys.push_back({p + u"fontitalic", u"true"});
        keys.push_back({p + u"fontbold", u"false"});
        keys.push_back({p + u"forecolor", u"rgb(255,214,170)"});
    }
    return keys;
}

// A host with a lesson whose every file exists.
std::unique_ptr<fakes::FakeWorld> lessonWorld(const std::vector<Key>& keys) {
    auto world = std::make_unique<fakes::FakeWorld>();
    world->log().enabled = false;
    world->toolkit().attachGdi(&world->gdi());
    for (const auto& [key, value] : keys) world->manager().setSetting(key, value);
    const std::u16string tool = world->manager().toolFolder, ui = world->manager().interfaceFolder;
    for (const char16_t* f : {u"back.bmp", u"trans.bmp", u"play.bmp", u"play2.bmp", u"play3.bmp", u"stop.bmp",
                              u"on.bmp", u"off.bmp", u"print.bmp"})
        world->toolkit().addPictureFile(tool + f, 640, 420);
    world->toolkit().addFile(tool + u"hot.cur");
    world->toolkit().addFile(ui + u"toolbar.txt", "button \"Help\" picture=help.bmp left=4 top=4\n");
    world->toolkit().addFile(ui + u"nav.txt", "button \"Next\" picture=next.bmp left=4 top=4\n");
    world->toolkit().addFile(world->manager().speechFolder + u"phrases.txt", "hello\n");
    world->toolkit().addFile(world->manager().audioFolder + u"right.wav");
    world->toolkit().addFile(world->manager().audioFolder + u"wrong.wav");
    return world;
}

// The whole Init of a fresh tool object: window load, folders, temporary file name, four sections.
void BM_InitAllSettings(benchmark::State& state) {
    const auto keys = allKeys();
    for (auto _ : state) {
        state.PauseTiming();
        auto world = lessonWorld(keys);
        state.ResumeTiming();
        auto tool = CTermix::create();
        std::u16string id = u"termix";
        VARIANT_BOOL ok = VARIANT_FALSE;
        tool->Init(world->mgr(), id, world->parentHwnd(), &ok);
        state.PauseTiming();
        if (ok != VARIANT_TRUE || !world->manager().reports.empty()) {
            state.SkipWithError("Init reported a fault with a clean lesson");
            break;
        }
        tool.reset();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["keys"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_InitAllSettings)->Unit(benchmark::kMicrosecond);

// LoadSettings alone, again and again on one loaded window (as a second Init would).
void BM_LoadSettings(benchmark::State& state) {
    const auto keys = allKeys();
    auto world = lessonWorld(keys);
    auto tool = CTermix::create();
    tool->m_Manager = ComPtr<IToolManager>(&world->manager());
    tool->m_MyForm->Load();
    for (auto _ : state) {
        const bool ok = tool->LoadSettings();
        if (!ok || !world->manager().reports.empty()) {
            state.SkipWithError("LoadSettings reported a fault with a clean lesson");
            break;
        }
    }
    state.counters["keys"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_LoadSettings)->Unit(benchmark::kMicrosecond);

}  // namespace
