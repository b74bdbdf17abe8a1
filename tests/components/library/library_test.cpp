// libtermix.so as a host uses it: the four exports, class objects, a CTermix driven through Init.
#include <dlfcn.h>
#include <link.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/class_factory.h"
#include "host/collection.h"
#include "host/identifiers.h"
#include "host/tool_manager.h"
#include "host/tool_talk.h"
#include "library/exports.h"
#include "util/c_temp_file.h"

namespace termix {
namespace {

// A manager with an empty settings collection; records its reports.
class TestManager final : public RefCounted<IToolManager> {
public:
    // Code and text of each ReportError call, in order of arrival, so that a test can check the
    // sequence as well as the content.
    std::vector<std::pair<int32_t, std::u16string>> reports;
    int closed = 0;

    HRESULT ToolClosed(IUnknown*) override { ++closed; return S_OK; }
    HRESULT ReportError(IUnknown*, int32_t code, std::u16string text) override {
        reports.emplace_back(code, std::move(text));
        return S_OK;
    }
    HRESULT LaunchTool(std::u16string&, int32_t&, Variant&) override { return S_OK; }
    HRESULT GetSettings(IUnknown*, IUnknown** result) override {
        // The local ComPtr gives up its reference on return, so the caller's pointer needs the
        // AddRef made here. Without it the collection would be gone before the caller could use
        // it.
        ComPtr<StringCollection> c = StringCollection::create();
        *result = static_cast<IStringCollection*>(c.get());
        (*result)->AddRef();
        return S_OK;
    }
    // Success with a null result: the tool is told that there are no rules, not that asking
    // failed.
    HRESULT GetRules(IUnknown*, IUnknown** result) override { *result = nullptr; return S_OK; }
    HRESULT Navigate(IUnknown*, std::u16string) override { return S_OK; }
    HRESULT ToolbarCommand(IUnknown*, std::u16string) override { return S_OK; }
    HRESULT GetToolFolder(IUnknown*, std::u16string* r) override { *r = u"/tmp/"; return S_OK; }
    HRESULT GetAudioFolder(IUnknown*, std::u16string* r) override { *r = u"/tmp/"; return S_OK; }
    HRESULT GetInterfaceFolder(IUnknown*, std::u16string* r) override { *r = u"/tmp/"; return S_OK; }
    HRESULT GetSpeechFolder(IUnknown*, std::u16string* r) override { *r = u"/tmp/"; return S_OK; }
    HRESULT GetFolder(std::u16string, std::u16string, std::u16string* r) override { *r = u"/tmp/"; return S_OK; }
};

// Shares one dlopen handle among the tests and reaches the library through dlsym alone, as a host
// that loads it at run time would.
class LibraryTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // RTLD_NOW makes an unresolved symbol fail here and not at some later call. RTLD_LOCAL
        // keeps the library's names out of the global scope, so they are found through the handle.
        handle = dlopen(TERMIX_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
    }
    // F must be the exact function pointer type of the export, since the cast checks nothing. A
    // missing name gives a null pointer.
    template <typename F>
    static F symbol(const char* name) {
        return reinterpret_cast<F>(dlsym(handle, name));
    }
    // The factory is returned with a reference of its own, which counts as use of the library
    // until the ComPtr lets go of it.
    static ComPtr<IClassFactory> classObject(const GUID& clsid) {
        auto get = symbol<PFN_DllGetClassObject>("DllGetClassObject");
        ComPtr<IClassFactory> factory;
        EXPECT_EQ(get(&clsid, &IID_IClassFactory, factory.putVoid()), S_OK);
        return factory;
    }
    static inline void* handle = nullptr;
};

TEST_F(LibraryTest, ExportsTheFourEntryPointsAndNothingOfTheCore) {
    for (const char* name : {"DllGetClassObject", "DllCanUnloadNow", "DllRegisterServer", "DllUnregisterServer"})
        EXPECT_NE(dlsym(handle, name), nullptr) << name;
    // This is the mangled name of termix::liveObjectCount(). The class objects and entry points
    // are meant to be the whole surface, so an internal function that can be looked up means that
    // symbol visibility has been widened.
    EXPECT_EQ(dlsym(handle, "_ZN6termix15liveObjectCountEv"), nullptr);
}

// Lists the shared objects mapped into the process at this moment, including those that were
// pulled in as dependencies or opened later with dlopen.
std::vector<std::string> loadedObjects() {
    std::vector<std::string> loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            // The callback is a plain function pointer and cannot capture, so the vector travels
            // through the void pointer. Returning 0 keeps the iteration going; another value would
            // end it early.
            static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name ? info->dlpi_name : "");
            return 0;
        },
        &loaded);
    return loaded;
}

// Matches a part of the path, so neither the folder nor the version suffix of a library has to be
// known.
bool isLoaded(const char* part) {
    for (const std::string& name : loadedObjects())
        if (name.find(part) != std::string::npos) return true;
    return false;
}

// Qt Multimedia and Qt Print Support load with their modules on first use, not with the library.
TEST_F(LibraryTest, InstallingTheServicesLoadsNeitherSoundDevicesNorPrinting) {
    // Asking for this class object is what installs the services, so the check below looks at the
    // state just after that step.
    ASSERT_TRUE(classObject(CLSID_CTermix));
    for (const char* unwanted : {"libQt6Multimedia", "libtermix-audio", "libQt6PrintSupport", "libtermix-print"})
        EXPECT_FALSE(isLoaded(unwanted)) << unwanted;
}

// The recogniser and its numeric libraries come with their module, opened when the services are
// installed (the termix host opens it earlier, on its loading thread).
TEST_F(LibraryTest, TheRecogniserLoadsWithItsModuleNotWithTheLibrary) {
    for (const char* unwanted : {"libpocketsphinx", "libblas", "liblapack", "libgfortran", "libtermix-speech"})
        EXPECT_FALSE(isLoaded(unwanted)) << unwanted;
    ASSERT_TRUE(classObject(CLSID_CTermix));
    EXPECT_TRUE(isLoaded("libtermix-speech"));
    EXPECT_TRUE(isLoaded("libpocketsphinx"));
}

TEST_F(LibraryTest, UnknownClassIsNotAvailable) {
    auto get = symbol<PFN_DllGetClassObject>("DllGetClassObject");
    const GUID unknown = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    // Starts non-null so that the last check proves the failing call cleared the output pointer.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(get(&unknown, &IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
}

// Follows one tool object from creation through Init and Shutdown to release, and checks at both
// ends whether the library says it may be unloaded.
TEST_F(LibraryTest, ToolObjectRunsInitAndKeepsTheLibraryInUse) {
    auto canUnload = symbol<PFN_DllCanUnloadNow>("DllCanUnloadNow");
    ComPtr<IClassFactory> factory = classObject(CLSID_CTermix);
    ASSERT_TRUE(factory);
    {
        ComPtr<IToolTalk> tool;
        ASSERT_EQ(factory->CreateInstance(nullptr, IToolTalk::IID, tool.putVoid()), S_OK);
        ASSERT_TRUE(tool);
        // S_FALSE means still in use: the tool and its factory are alive here.
        EXPECT_EQ(canUnload(), S_FALSE);
        ComPtr<TestManager> manager(new TestManager);
        std::u16string id = u"Termix1";
        VARIANT_BOOL ok = 0;
        // No parent window: the tool window stays a top-level window and the settings still load.
        EXPECT_EQ(tool->Init(static_cast<IToolManager*>(manager.get()), id, 0, &ok), S_OK);
        EXPECT_EQ(ok, VARIANT_TRUE);
        // An empty settings collection does not make Init fail. It returns S_OK with a true
        // result, and the trouble shows in the reports alone: code 0 with "Empty Collection", then
        // code 11 twice with no text.
        ASSERT_EQ(manager->reports.size(), 3u);
        EXPECT_EQ(manager->reports[0], std::make_pair(0, std::u16string(u"Empty Collection")));
        EXPECT_EQ(manager->reports[1], std::make_pair(11, std::u16string()));
        EXPECT_EQ(manager->reports[2], std::make_pair(11, std::u16string()));
        std::u16string readBack;
        EXPECT_EQ(tool->get_ID(&readBack), S_OK);
        EXPECT_EQ(readBack, id);
        EXPECT_EQ(tool->Shutdown(), S_OK);
        // Shutdown tells the manager exactly once that the tool has closed.
        EXPECT_EQ(manager->closed, 1);
    }
    // The block has released the tool and the manager, and the factory is the last object held. It
    // has to go before the library can answer S_OK.
    factory.reset();
    EXPECT_EQ(canUnload(), S_OK);
}

// The lock outlives the class object it was set through, and a second class object can undo it, so
// the count belongs to the library and not to one factory. It must be brought back to zero, or the
// library would go on reporting itself in use for the rest of the process.
TEST_F(LibraryTest, LockedClassObjectKeepsTheLibraryLoaded) {
    auto canUnload = symbol<PFN_DllCanUnloadNow>("DllCanUnloadNow");
    {
        ComPtr<IClassFactory> factory = classObject(CLSID_CTempFile);
        ASSERT_TRUE(factory);
        factory->LockServer(true);
    }
    EXPECT_EQ(canUnload(), S_FALSE);
    ComPtr<IClassFactory> factory = classObject(CLSID_CTempFile);
    factory->LockServer(false);
    factory.reset();
    EXPECT_EQ(canUnload(), S_OK);
}

TEST_F(LibraryTest, TempFileClassMakesNames) {
    ComPtr<IClassFactory> factory = classObject(CLSID_CTempFile);
    ComPtr<_CTempFile> tempFile;
    ASSERT_EQ(factory->CreateInstance(nullptr, _CTempFile::IID, tempFile.putVoid()), S_OK);
    std::u16string name;
    EXPECT_EQ(tempFile->CreateTempFileName(&name), S_OK);
    EXPECT_EQ(name.size(), 32u);
    // Any non-null outer object asks for aggregation, which the factory refuses with its own error
    // code.
    IUnknown* outer = tempFile.get();
    void* out = nullptr;
    EXPECT_EQ(factory->CreateInstance(outer, _CTempFile::IID, &out), CLASS_E_NOAGGREGATION);
}

TEST_F(LibraryTest, RegistrationWritesAndRemovesOneFilePerClass) {
    namespace fs = std::filesystem;
    // The process id keeps runs that happen at the same time apart, and the folder is removed
    // first in case an earlier run left one with the same id.
    const fs::path data = fs::temp_directory_path() / ("termix-reg-" + std::to_string(getpid()));
    fs::remove_all(data);
    // Registration writes below XDG_DATA_HOME, so this must be set before the call to keep the
    // test out of the user's real data folder.
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    EXPECT_EQ(symbol<PFN_DllRegisterServer>("DllRegisterServer")(), S_OK);
    // The files hold the resolved path, so links and relative parts are removed here before
    // comparing.
    const fs::path library = fs::canonical(TERMIX_LIBRARY_PATH);
    for (const char* name : {"CTermix", "CPictureClip", "CTempFile"}) {
        std::ifstream in(data / "termix" / "classes" / (std::string(name) + ".class"));
        ASSERT_TRUE(in) << name;
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find("name=" + std::string(name) + "\n"), std::string::npos);
        EXPECT_NE(text.str().find("library=" + library.string() + "\n"), std::string::npos);
        // The expected text stops before the last digit, which lets one check serve the three
        // classes.
        EXPECT_NE(text.str().find("clsid={9C4D7E10-5A2B-4C3D-8E1F-20617A3B000"), std::string::npos);
    }
    EXPECT_EQ(symbol<PFN_DllUnregisterServer>("DllUnregisterServer")(), S_OK);
    // Unregistering removes the class files but leaves their folder in place. is_empty would throw
    // if the folder were gone.
    EXPECT_TRUE(fs::is_empty(data / "termix" / "classes"));
    unsetenv("XDG_DATA_HOME");
    fs::remove_all(data);
}

}  // namespace
}  // namespace termix

// The platform must be chosen before QApplication is built. The last argument 0 keeps a value that
// is already set in the environment, so a run can still be shown on a real display. The
// application object is needed because Init makes a tool window.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
