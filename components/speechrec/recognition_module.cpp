// Opening the recogniser from its module.
#include "recognition_module.h"

#include <QtGlobal>

#include "library/modules.h"

namespace termix::speechrec {

const SpeechRecognition* speechRecognition(std::string* why) {
    static std::string reason;
    static const SpeechRecognition* recognition = [] {
        const SpeechRecognition* opened = modules::open<SpeechRecognition>(kSpeechModule, kSpeechModuleEntry, &reason);
        if (!opened)
            qWarning("speech recogniser: %s cannot be opened (%s): recognition and recording are off, playback works",
                     kSpeechModule, reason.c_str());
        return opened;
    }();
    if (!recognition && why) *why = reason;
    return recognition;
}

void preloadSpeech(const std::string& language) {
    // The module is opened here, not on a thread of its own: such a thread could still be inside
    // dlopen when a short process exits (the termix host has opened it on its loading thread already).
    if (const SpeechRecognition* recognition = speechRecognition()) recognition->preload(language);
}

}  // namespace termix::speechrec
