// Opening the recogniser from its module.
#include "recognition_module.h"

#include <QtGlobal>
#include <mutex>
#include <set>
#include <thread>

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
    static std::mutex mutex;
    static std::set<std::string> started;
    {
        const std::lock_guard lock(mutex);
        if (!started.insert(language).second) return;
    }
    std::thread([language] {
        if (const SpeechRecognition* recognition = speechRecognition()) recognition->preload(language);
    }).detach();
}

}  // namespace termix::speechrec
