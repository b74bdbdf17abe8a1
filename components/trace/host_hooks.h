// The host's hooks into the component library: the control trace, the scripted microphone and
// the audio state, exported with C linkage under the TermixHost prefix.
#pragma once

#include <cstdint>

#include "recording/call_log.h"

extern "C" {

// Starts, on threads of its own, the loading the tool will wait for later (the default language's
// speech model). Call it once the application exists: the model's parser reads numbers in the C
// locale, which the application's start sets.
void TermixHostPreload();
// From now on every call the system makes on its controls and the two libraries, and every event
// a control raises, reaches sink(call, context) as it happens (null sink: none). The first call
// wraps the installed services in the recording decorators; call it after DllGetClassObject (which
// installs the real services) and before the tool object is created.
void TermixHostSetCallSink(void (*sink)(const termix::recording::Call*, void*), void* context);
// The microphone hears this sound file next, then silence (with the file-fed device).
void TermixHostSayNext(const char* path);
// Running playbacks and captures, and 1 while scripted microphone input is still unheard.
void TermixHostAudioState(int* streams, int* microphonePending);
// The folders the files a lesson names may lie in (UTF-8 paths; count 0: none, each file then stays in
// the folder its path names); the component library opens no lesson file outside them.
void TermixHostSetLessonFolders(const char* const* folders, int count);
// Gives a host widget (a QWidget*) a window handle with a class name and the widget's title, so
// that the tool can find it ("MDIClient" for the document area); 0 when the platform is missing.
int32_t TermixHostRegisterWindow(void* widget, const char16_t* className);
}
