// Finding, loading and registering libtermix.so and creating CTermix.
#include "tool_library.h"

#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <vector>

#include "host/class_factory.h"
#include "host/identifiers.h"
#include "text_file.h"

namespace termix::host {

namespace {
using GetClassObjectFn = int32_t (*)(const GUID*, const GUID*, void**);
using RegisterFn = int32_t (*)();
using PreloadFn = void (*)();
using LoadModulesFn = void (*)();
using SetSinkFn = void (*)(CallSink, void*);
using SayNextFn = void (*)(const char*);
using SetFoldersFn = void (*)(const char* const*, int);
using AudioStateFn = void (*)(int*, int*);
using RegisterWindowFn = int32_t (*)(void*, const char16_t*);
using SpeechProblemFn = const char* (*)();

// A relative XDG_DATA_HOME counts as unset: with the value "data" the result is still the
// .local/share folder under the home folder, so the class file's place does not shift with the
// working directory.
QString dataHome() {
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return xdg;
    return QDir::homePath() + QStringLiteral("/.local/share");
}
}  // namespace

QString ToolLibrary::classFile() { return dataHome() + QStringLiteral("/termix/classes/CTermix.class"); }

// The first line whose trimmed key is "library" decides, even when its value is empty. The split
// is at the first '=', so " library = /opt/a=b.so" gives "/opt/a=b.so". An unreadable file gives
// the same empty answer as one without such a line.
QString ToolLibrary::libraryOfClassFile(const QString& path) {
    const auto text = readTextLines(QFileInfo(path).absolutePath(), path, files::FileKind::ClassFile);
    if (!text) return {};
    for (const QString& line : text->lines) {
        if (line.startsWith(QLatin1Char('#'))) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed() == QLatin1String("library")) return line.mid(eq + 1).trimmed();
    }
    return {};
}

QString ToolLibrary::locate(const QString& programDir) {
    const QString forced = qEnvironmentVariable("TERMIX_LIBRARY");
    // Returned without a check that the file exists: a wrong override then fails in load() with
    // dlopen's reason instead of quietly falling back to another copy.
    if (!forced.isEmpty()) return forced;
    const QStringList candidates = {
        programDir + QStringLiteral("/libtermix.so"),
        programDir + QStringLiteral("/../" TERMIX_INSTALL_LIBDIR "/termix/libtermix.so"),
        programDir + QStringLiteral("/../lib/termix/libtermix.so"),
    };
    for (const QString& c : candidates) {
        if (QFileInfo(c).isFile()) return QDir::cleanPath(QFileInfo(c).absoluteFilePath());
    }
    const QString registered = libraryOfClassFile(classFile());
    // A class file can outlive the library it names, so a path that is no longer a file counts as
    // not found.
    if (!registered.isEmpty() && QFileInfo(registered).isFile()) return registered;
    return {};
}

// error is written without a null check, so callers must pass a real string. m_path is set before
// anything can fail and keeps the path tried.
bool ToolLibrary::load(const QString& programDir, QString* error) {
    m_path = locate(programDir);
    if (m_path.isEmpty()) {
        *error = QStringLiteral("libtermix.so not found: not next to the program (%1), not installed, and no "
                                "registered class file at %2")
                     .arg(programDir, classFile());
        return false;
    }
    // dlopen, not QLibrary: this runs on a thread of its own beside QApplication's construction, and
    // QLibrary's first use registers its logging category in Qt's registry without a lock while the
    // platform plugin's loading on the main thread does the same (a crash in some hundred starts).
    dlerror();
    m_handle = dlopen(QFile::encodeName(m_path).constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!m_handle) {
        // dlerror() clears its message when read, so it is called once and the pointer kept.
        const char* why = dlerror();
        *error = QStringLiteral("cannot load %1: %2").arg(m_path, why ? QString::fromLocal8Bit(why) : QStringLiteral("unknown error"));
        return false;
    }
    if (auto modules = reinterpret_cast<LoadModulesFn>(resolve("TermixHostLoadModules"))) modules();
    // Started here rather than once the caller has joined this load: the model is then ready by the
    // time the tool connects to it, however soon that is.
    if (auto preload = reinterpret_cast<PreloadFn>(resolve("TermixHostPreload"))) preload();
    return true;
}

// Null before a successful load() as well as for a missing export, so each caller tests the
// pointer before calling. The casts at the call sites are unchecked: the Fn aliases above must
// match the library's exported signatures.
void* ToolLibrary::resolve(const char* name) const { return m_handle ? dlsym(m_handle, name) : nullptr; }

QString ToolLibrary::speechProblem() {
    auto problem = reinterpret_cast<SpeechProblemFn>(resolve("TermixHostSpeechProblem"));
    const char* why = problem ? problem() : nullptr;
    return why ? QString::fromUtf8(why) : QString();
}

// Only the file's existence counts: one that names a different library is left as it is. The
// status of the registration is dropped.
void ToolLibrary::registerIfMissing() {
    if (QFileInfo::exists(classFile())) return;
    if (auto reg = reinterpret_cast<RegisterFn>(resolve("DllRegisterServer"))) reg();
}

// Works in two steps, class object first and then the instance. Both the status and the pointer
// are tested at each step, since a success status alone does not prove that an object came back.
ComPtr<IToolTalk> ToolLibrary::createTool(QString* error) {
    auto getClassObject = reinterpret_cast<GetClassObjectFn>(resolve("DllGetClassObject"));
    if (!getClassObject) {
        *error = QStringLiteral("%1 has no DllGetClassObject").arg(m_path);
        return nullptr;
    }
    ComPtr<IClassFactory> factory;
    const int32_t hr = getClassObject(&CLSID_CTermix, &IID_IClassFactory, factory.putVoid());
    if (hr < 0 || !factory) {
        *error = QStringLiteral("%1 does not serve the class CTermix (status 0x%2)")
                     .arg(m_path)
                     .arg(static_cast<uint32_t>(hr), 8, 16, QLatin1Char('0'));
        return nullptr;
    }
    ComPtr<IToolTalk> tool;
    const HRESULT created = factory->CreateInstance(nullptr, IToolTalk::IID, tool.putVoid());
    if (failed(created) || !tool) {
        *error = QStringLiteral("CTermix could not be created with IToolTalk (status 0x%1)")
                     .arg(static_cast<uint32_t>(created), 8, 16, QLatin1Char('0'));
        return nullptr;
    }
    return tool;
}

bool ToolLibrary::setCallSink(CallSink sink, void* context) {
    auto set = reinterpret_cast<SetSinkFn>(resolve("TermixHostSetCallSink"));
    if (!set) return false;
    set(sink, context);
    return true;
}

// The encoded name is a temporary that lasts until the call returns, so the pointer is valid only
// during the call.
void ToolLibrary::sayNext(const QString& soundFile) {
    if (auto say = reinterpret_cast<SayNextFn>(resolve("TermixHostSayNext")))
        say(QFile::encodeName(soundFile).constData());
}

bool ToolLibrary::audioState(int* streams, bool* micPending) {
    auto state = reinterpret_cast<AudioStateFn>(resolve("TermixHostAudioState"));
    if (!state) return false;
    // The hook writes a whole int, so it gets a local one rather than the caller's bool. Without
    // the hook neither output is touched, and callers must look at the result first.
    int pending = 0;
    state(streams, &pending);
    *micPending = pending != 0;
    return true;
}

void ToolLibrary::setLessonFolders(const QStringList& folders) {
    // Set before the hook is looked up, so the host's own file reads get these roots even when the
    // library lacks the export.
    files::setLessonRoots(folders);
    auto set = reinterpret_cast<SetFoldersFn>(resolve("TermixHostSetLessonFolders"));
    if (!set) return;
    // Owns the bytes that pointers refers to, so it must live until set() returns.
    std::vector<QByteArray> utf8;
    std::vector<const char*> pointers;
    for (const QString& f : folders) utf8.push_back(f.toUtf8());
    for (const QByteArray& f : utf8) pointers.push_back(f.constData());
    set(pointers.data(), static_cast<int>(pointers.size()));
}

// The widget crosses as void*, so the receiving side must cast it back to exactly QWidget*.
int32_t ToolLibrary::registerWindow(QWidget* widget, const QString& className) {
    auto reg = reinterpret_cast<RegisterWindowFn>(resolve("TermixHostRegisterWindow"));
    if (!reg) return 0;
    return reg(widget, reinterpret_cast<const char16_t*>(className.utf16()));
}

}  // namespace termix::host
