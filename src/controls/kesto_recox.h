// KestoRecoX: the speech recogniser control (records, plays files, recognises phrases). Invisible.
#pragma once

#include <functional>
#include <string>

namespace termix {

constexpr int32_t kEngineRecording = 0x1000;
constexpr int32_t kEnginePlaying = 0x8000;
// RecordingFinished's nStatus when the take could not be written to its file (a full or unwritable
// temporary folder); nReason is then 3. Otherwise nStatus is 0.
constexpr int32_t kTakeNotWritten = 75;

struct KestoRecoXEvents {
    std::function<void(int32_t nStatus, int32_t nVolume)> AudioLevel;
    std::function<void(int32_t nStatus)> SpeechStarted;
    // nReason 3: no utterance was kept; any other value: an utterance is in the file.
    // nStatus kTakeNotWritten: the utterance could not be written, so none was kept.
    std::function<void(int32_t nStatus, int32_t nReason)> RecordingFinished;
    // nStatus 1: lpszPhrase is the phrase recognised, exactly as it was activated.
    std::function<void(int32_t nStatus, const std::u16string& lpszPhrase)> RecognitionResult;
    std::function<void(int32_t nStatus, int32_t nReason)> PlaybackFinished;
    // Extension: how each word of the phrase judged was heard, raised just before a
    // RecognitionResult of status 0 or 1 whenever one phrase can be judged word by word (the
    // winner, or the only active phrase). lpszPhrase is that phrase as activated; lpszWords has one
    // item per word, separated by spaces: "word=1:0.42" heard, "word=0:-2.10" not heard well
    // enough, "word=0:" not placed at all. The score is the word's acoustic log10 likelihood per
    // 10 ms frame less the free phone loop's over the same frames (docs/speech-recognition.md).
    std::function<void(const std::u16string& lpszPhrase, const std::u16string& lpszWords)> WordsJudged;
};

class IKestoRecoX {
public:
    virtual ~IKestoRecoX() = default;
    IKestoRecoX() = default;
    IKestoRecoX(const IKestoRecoX&) = delete;
    IKestoRecoX& operator=(const IKestoRecoX&) = delete;

    // Handlers of the control's events; replaces earlier ones. Events fire on the UI thread.
    virtual void bindEvents(KestoRecoXEvents events) = 0;

    // True: the engine for the language is ready (again true for the one already connected);
    // False when there is no model for it, which is not an error: recording still works without.
    virtual bool ConnectEngine(const std::u16string& language, int32_t flags) = 0;
    // Stops any take and playback, drops the phrase list and the active phrases; queued events
    // are never delivered. Not connected is not an error.
    virtual void DisconnectEngine() = 0;
    // Replaces the phrase list with the file's; False when it cannot be read or no engine is connected.
    virtual bool LoadPhraseList(const std::u16string& path) = 0;
    // Drops the phrase list and every active phrase; none is not an error.
    virtual void UnloadPhraseList() = 0;
    // mode 0 record only, 1 record and recognise, into file (overwritten). True: listening has
    // begun; False without an engine, an empty file name, another mode or no microphone. A take
    // still running is abandoned first, silently.
    virtual bool StartRecord(const std::u16string& file, int32_t mode) = 0;
    // Abandons the take without an event; ignored is set to 0. Nothing recording is not an error.
    virtual void StopRecord(int32_t& ignored) = 0;
    // Plays a sound file asynchronously; PlaybackFinished follows when it ends, also for a file
    // that cannot be played.
    virtual void PlayFile(const std::u16string& path) = 0;
    // Ends playback (PlaybackFinished still follows); nothing playing is not an error.
    virtual void StopPlay() = 0;
    // The phrase (exactly this text) may be recognised from the next take on; an active phrase,
    // or a phrase with no word the engine knows, is no error (the latter is logged and stays off).
    virtual void ActivatePhrase(const std::u16string& phrase) = 0;
    // The phrase can no longer be recognised; an inactive one is not an error.
    virtual void DeactivatePhrase(const std::u16string& phrase) = 0;
    // True when exactly this text is active.
    virtual bool IsPhraseActive(const std::u16string& phrase) = 0;
    // Flags: kEngineRecording while recording, kEnginePlaying while playing; 0 when idle.
    virtual int32_t EngineStatus() = 0;

    // Tuning, read when a take starts (a running take keeps what it began with).
    // How strictly an utterance that fits no active phrase is turned away: 0 never (the nearest
    // phrase wins), 1 lenient to 5 strictest; 2 by default.
    virtual void setRejectionThreshold(int32_t v) = 0;
    // Seconds from the start of a take after which it ends (RecordingFinished); 0 or less: never.
    virtual void setAbsoluteTimeout(float seconds) = 0;
    // Seconds from the start of speech after which the take ends; 0 or less: never.
    virtual void setRelativeTimeout(float seconds) = 0;
    // Seconds of silence that end an utterance.
    virtual void setUtteranceTimeout(float seconds) = 0;
    // Seconds of silence that end an utterance already matching an active phrase (shorter than
    // the utterance timeout, so a finished phrase answers quickly).
    virtual void setPartialPhraseTimeout(float seconds) = 0;
    // Speech level of the kept recording in dBFS (the voiced part is scaled to it, never
    // clipping); 0 or more keeps the level as captured.
    virtual void setOutputFileLevel(float v) = 0;
    // True: RecognitionResult(2, words so far) while decoding, when the words change.
    virtual void setFireRecogUpdate(bool v) = 0;
};

}  // namespace termix
