// Test double of the speech recogniser control: configurable results, the engine status flags kept
// as the real control keeps them, the active phrases, and drivers that raise every event.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "controls/kesto_recox.h"
#include "fakes/fake_base.h"

namespace termix::fakes {

class FakeToolkit;

class FakeKestoRecoX final : public IKestoRecoX, public FakeBase {
public:
    // Phrase lists are the toolkit's files (any path loads without a toolkit).
    explicit FakeKestoRecoX(FakeToolkit* toolkit = nullptr) : m_toolkit(toolkit) {}

    // ---- Drivers ----
    void audioLevel(int32_t volume, int32_t status = 0);
    void speechStarted(int32_t status = 0);
    // Ends the recording (clears kEngineRecording) and raises RecordingFinished.
    void recordingFinished(int32_t reason, int32_t status = 0);
    void recognitionResult(int32_t status, const std::u16string& phrase);
    // Ends the playback (clears kEnginePlaying) and raises PlaybackFinished.
    void finishPlayback(int32_t reason = 0, int32_t status = 0);
    // The late end of a playback that a later PlayFile replaced: the later one still plays.
    void finishReplacedPlayback();
    bool recording() const { return (status & kEngineRecording) != 0; }
    bool playing() const { return (status & kEnginePlaying) != 0; }

    // ---- IKestoRecoX ----
    void bindEvents(KestoRecoXEvents e) override { events = std::move(e); }
    bool ConnectEngine(const std::u16string& language, int32_t flags) override;
    void DisconnectEngine() override;
    bool LoadPhraseList(const std::u16string& path) override;
    void UnloadPhraseList() override;
    bool StartRecord(const std::u16string& file, int32_t mode) override;
    void StopRecord(int32_t& ignored) override;
    void PlayFile(const std::u16string& path) override;
    // Ends the playback; raises PlaybackFinished only when raiseOnStopPlay is set.
    void StopPlay() override;
    void ActivatePhrase(const std::u16string& phrase) override;
    void DeactivatePhrase(const std::u16string& phrase) override;
    bool IsPhraseActive(const std::u16string& phrase) override;
    int32_t EngineStatus() override;
    void setRejectionThreshold(int32_t v) override;
    void setAbsoluteTimeout(float seconds) override;
    void setRelativeTimeout(float seconds) override;
    void setUtteranceTimeout(float seconds) override;
    void setPartialPhraseTimeout(float seconds) override;
    void setOutputFileLevel(float v) override;
    void setFireRecogUpdate(bool v) override;

    // ---- Configuration ----
    bool connectResult = true;
    std::optional<bool> loadPhraseListResult;  // unset: true when the file exists
    bool startRecordResult = true;
    bool raiseOnStopPlay = false;

    // ---- State ----
    KestoRecoXEvents events;
    int32_t status = 0;
    bool connected = false;
    std::u16string language;
    int32_t connectFlags = 0;
    std::u16string phraseList;  // loaded list, empty when none
    std::u16string recordFile;
    int32_t recordMode = -1;
    std::vector<std::u16string> played;  // every PlayFile path, in order
    std::set<std::u16string> activePhrases;
    int32_t rejectionThreshold = 0;
    float absoluteTimeout = 0, relativeTimeout = 0, utteranceTimeout = 0, partialPhraseTimeout = 0;
    float outputFileLevel = 0;
    bool fireRecogUpdate = false;

private:
    FakeToolkit* m_toolkit;
};

}  // namespace termix::fakes
