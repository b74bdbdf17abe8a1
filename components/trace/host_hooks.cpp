// The host's hooks into the component library.
#include "trace/host_hooks.h"

#include <memory>
#include <string>

#include "audio/audio_device.h"
#include "controls/services.h"
#include "files/lesson_file.h"
#include "recording/recording_control_factory.h"
#include "recording/recording_print_library.h"
#include "recording/recording_rich_text_library.h"
#ifdef TERMIX_TRACE_HAS_SPEECH
#include "speechrec/recognition_module.h"
#endif
#ifdef TERMIX_TRACE_HAS_PLATFORM
#include "platform/qt_bridge.h"
#endif

namespace {

using Sink = void (*)(const termix::recording::Call*, void*);

struct TraceState {
    termix::recording::CallLog log;
    Sink sink = nullptr;
    void* context = nullptr;
    std::unique_ptr<termix::recording::RecordingControlFactory> controls;
    std::unique_ptr<termix::recording::RecordingPrintLibrary> print;
    std::unique_ptr<termix::recording::RecordingRichTextLibrary> richText;
};

TraceState& state() {
    static TraceState s;
    return s;
}

// Wraps the installed factory and libraries once; the real ones stay installed underneath.
void wrapServices(TraceState& s) {
    if (s.controls) return;
    if (!termix::services().controls) termix::installDefaultServices();
    termix::Services wrapped = termix::services();
    if (wrapped.controls) {
        s.controls = std::make_unique<termix::recording::RecordingControlFactory>(*wrapped.controls, s.log);
        wrapped.controls = s.controls.get();
    }
    if (wrapped.print) {
        s.print = std::make_unique<termix::recording::RecordingPrintLibrary>(*wrapped.print, "print", s.log);
        wrapped.print = s.print.get();
    }
    if (wrapped.richText) {
        s.richText = std::make_unique<termix::recording::RecordingRichTextLibrary>(*wrapped.richText, "richText", s.log);
        wrapped.richText = s.richText.get();
    }
    termix::installServices(wrapped);
    s.log.onCall = [&s](const termix::recording::Call& call) {
        if (s.sink) s.sink(&call, s.context);
        s.log.clear();  // the sink has what it needs; a long session must not grow the log
    };
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void TermixHostSetCallSink(Sink sink, void* context) {
    TraceState& s = state();
    s.sink = sink;
    s.context = context;
    if (sink) wrapServices(s);
}

__attribute__((visibility("default"))) void TermixHostSayNext(const char* path) {
    if (path) termix::audio::sayNext(path);
}

// Opens the modules the tool needs at its start (the speech recogniser's), on the host's loading
// thread right after the library: loading them later, on the model's thread, only delayed the model.
__attribute__((visibility("default"))) void TermixHostLoadModules() {
#ifdef TERMIX_TRACE_HAS_SPEECH
    termix::speechrec::speechRecognition();
#endif
}

__attribute__((visibility("default"))) void TermixHostPreload() {
#ifdef TERMIX_TRACE_HAS_SPEECH
    termix::speechrec::preloadSpeech(termix::speechrec::kDefaultLanguage);
#endif
}

// Why the recogniser's module cannot be opened, or null when it can (waits for the open in progress).
__attribute__((visibility("default"))) const char* TermixHostSpeechProblem() {
#ifdef TERMIX_TRACE_HAS_SPEECH
    static std::string why;
    if (!termix::speechrec::speechRecognition(&why)) return why.c_str();
#endif
    return nullptr;
}

__attribute__((visibility("default"))) void TermixHostSetLessonFolders(const char* const* folders, int count) {
    QStringList roots;
    for (int i = 0; folders && i < count; ++i)
        if (folders[i]) roots.append(QString::fromUtf8(folders[i]));
    termix::files::setLessonRoots(roots);
}

__attribute__((visibility("default"))) void TermixHostAudioState(int* streams, int* microphonePending) {
    if (streams) *streams = termix::audio::activePlaybacks();
    // An utterance still being answered keeps a scripted wait going like unheard input does.
    if (microphonePending)
        *microphonePending = termix::audio::microphoneHasPendingInput() || termix::audio::soundInQueue() > 0 ||
                             termix::audio::utterancesInProgress() > 0;
}

__attribute__((visibility("default"))) int32_t TermixHostRegisterWindow(void* widget, const char16_t* className) {
#ifdef TERMIX_TRACE_HAS_PLATFORM
    if (!widget || !className) return 0;
    return termix::qt::registerWindow(static_cast<QWidget*>(widget), std::u16string(className));
#else
    (void)widget;
    (void)className;
    return 0;
#endif
}
}
