// Recording decorator of the speech recogniser control.
#pragma once

#include "controls/kesto_recox.h"
#include "recording/decorator.h"

namespace termix::recording {

// Sits between the program and the recogniser control, logging commands, settings and events under
// one target name. bindEvents has to be called through this object; handlers bound straight to the
// inner control would run without being logged.
class RecordingKestoRecoX final : public Decorator<IKestoRecoX> {
public:
    using Decorator::Decorator;

    void bindEvents(KestoRecoXEvents events) override;
    bool ConnectEngine(const std::u16string& language, int32_t flags) override;
    void DisconnectEngine() override;
    bool LoadPhraseList(const std::u16string& path) override;
    void UnloadPhraseList() override;
    bool StartRecord(const std::u16string& file, int32_t mode) override;
    // The reference goes through to the inner control, so a value written there reaches the
    // caller, though the log keeps the one passed in.
    void StopRecord(int32_t& ignored) override;
    void PlayFile(const std::u16string& path) override;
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
};

}  // namespace termix::recording
