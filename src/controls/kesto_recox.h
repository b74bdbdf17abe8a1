// KestoRecoX: the speech recogniser control (records, plays files, recognises phrases). Invisible.
#pragma once

#include <functional>
#include <string>

namespace termix {

constexpr int32_t kEngineRecording = 0x1000;
constexpr int32_t kEnginePlaying = 0x8000;

struct KestoRecoXEvents {
    std::function<void(int32_t nStatus, int32_t nVolume)> AudioLevel;
    std::function<void(int32_t nStatus)> SpeechStarted;
    // nReason 3: no utterance was kept; any other value: an utterance is in the file.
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

    virtual void bindEvents(KestoRecoXEvents events) = 0;

    // True: the engine for the language is ready.
    virtual bool ConnectEngine(const std::u16string& language, int32_t flags) = 0;
    virtual void DisconnectEngine() = 0;
    virtual bool LoadPhraseList(const std::u16string& path) = 0;
    virtual void UnloadPhraseList() = 0;
    // mode 0 record only, 1 record and recognise. True: listening has begun.
    virtual bool StartRecord(const std::u16string& file, int32_t mode) = 0;
    virtual void StopRecord(int32_t& ignored) = 0;
    // Plays a sound file asynchronously; PlaybackFinished follows when it ends.
    virtual void PlayFile(const std::u16string& path) = 0;
    virtual void StopPlay() = 0;
    virtual void ActivatePhrase(const std::u16string& phrase) = 0;
    virtual void DeactivatePhrase(const std::u16string& phrase) = 0;
    virtual bool IsPhraseActive(const std::u16string& phrase) = 0;
    // Flags: kEngineRecording while recording, kEnginePlaying while playing.
    virtual int32_t EngineStatus() = 0;

    virtual void setRejectionThreshold(int32_t v) = 0;
    virtual void setAbsoluteTimeout(float seconds) = 0;
    virtual void setRelativeTimeout(float seconds) = 0;
    virtual void setUtteranceTimeout(float seconds) = 0;
    virtual void setPartialPhraseTimeout(float seconds) = 0;
    virtual void setOutputFileLevel(float v) = 0;
    virtual void setFireRecogUpdate(bool v) = 0;
};

}  // namespace termix
