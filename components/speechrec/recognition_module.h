// The recogniser's engine and takes (PocketSphinx) behind one interface. They live in a module of
// their own, libtermix-speech.so, opened on the model-loading thread: loading libtermix.so does not
// load PocketSphinx or the numeric libraries it needs, and the control here only holds UI-thread state.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "language_models.h"
#include "phrase_list.h"
#include "take.h"  // TakeSettings, TakeEvent and ActivePhrase: plain data

namespace termix::speechrec {

// What a take kept and found, handed over with its Finished event.
struct TakeEnd {
    std::vector<int16_t> utterance;        // 16 kHz mono; empty when nothing was kept
    std::optional<std::u16string> phrase;  // the active phrase recognised
    std::optional<std::u16string> judged;  // the phrase judged word by word ...
    std::string verdicts;                  // ... and its words' verdicts ("word=1:0.42 ...")
};

// One language's loaded model, shared by the controls.
class SpeechModel {
public:
    SpeechModel() = default;
    virtual ~SpeechModel() = default;
    SpeechModel(const SpeechModel&) = delete;
    SpeechModel& operator=(const SpeechModel&) = delete;

    virtual const ModelPaths& paths() const = 0;
    // Checks a phrase list's bytes (read from path) against the model and takes its words and
    // pronunciations in; nullopt, with the reason (path and line) logged, on any failure.
    virtual std::optional<PhraseList> takePhraseList(const QString& path, const QByteArray& bytes) = 0;
    // Takes an active phrase's words in; the first that neither the list nor the dictionary
    // pronounces, or nullopt when all can be said.
    virtual std::optional<std::string> unpronounced(const std::vector<std::string>& words, const PhraseList* list) = 0;
};

// What a recognising take decodes against.
struct TakeRecognition {
    std::shared_ptr<SpeechModel> model;
    int rejectionThreshold = 2;
    // The active phrases, asked for when speech begins (on the take thread).
    std::function<std::vector<ActivePhrase>()> phrases;
    // The phrase list's phrases as grammar words: the inactive ones compete with the active ones.
    std::shared_ptr<const std::vector<std::vector<std::string>>> listWords;
};

// One control's takes, run on a thread of their own: voice detection, decoding, the kept audio.
class TakeThread {
public:
    // Called on the take thread for every event of a take, in order; end is set with Finished.
    using Sink = std::function<void(const TakeEvent& event, const TakeEnd* end)>;
    TakeThread() = default;
    // Abandons the running take and joins the thread: no event comes after.
    virtual ~TakeThread() = default;
    TakeThread(const TakeThread&) = delete;
    TakeThread& operator=(const TakeThread&) = delete;

    // Replaces any running take; recognition: nullopt to record only.
    virtual void start(uint64_t takeId, const TakeSettings& settings, std::optional<TakeRecognition> recognition,
                       Sink sink) = 0;
    // takenIn, when set, runs on the take thread once the samples are taken in (or dropped).
    virtual void feed(uint64_t takeId, const int16_t* samples, std::size_t count, std::function<void()> takenIn) = 0;
    // The take ends without further events.
    virtual void abandon(uint64_t takeId) = 0;
};

class SpeechRecognition {
public:
    SpeechRecognition() = default;
    virtual ~SpeechRecognition() = default;
    SpeechRecognition(const SpeechRecognition&) = delete;
    SpeechRecognition& operator=(const SpeechRecognition&) = delete;

    // Starts loading the language's model on a thread of its own (no-op when loaded or unknown).
    virtual void preload(const std::string& language) const = 0;
    // The language's model, waiting for a load in progress; nullptr: no model or it failed.
    virtual std::shared_ptr<SpeechModel> acquire(const std::string& language) const = 0;
    virtual std::unique_ptr<TakeThread> takeThread() const = 0;
};

// The recogniser of libtermix-speech.so, opened once; nullptr when the module cannot be opened
// (the reason logged once, and in *why). Recognition and takes are then off; playback works.
const SpeechRecognition* speechRecognition(std::string* why = nullptr);
// Opens the module (once) and starts loading the language's model on a thread of its own, so that
// the first ConnectEngine finds both ready.
void preloadSpeech(const std::string& language);

// The module's entry function: its recogniser, for the life of the process.
using SpeechRecognitionEntry = const SpeechRecognition* (*)();
inline constexpr const char* kSpeechModule = "libtermix-speech.so";
inline constexpr const char* kSpeechModuleEntry = "termix_speech_recognition";

}  // namespace termix::speechrec
