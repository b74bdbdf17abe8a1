// Recording decorator of the speech recogniser control.
#include "recording/recording_kesto_recox.h"

namespace termix::recording {

// Logs both directions of traffic with the recogniser: calls going in through the methods below,
// and events coming out through the handlers wrapped here. bindEvents replaces each handler with
// one that logs the event and then runs the original, and it leaves no entry of its own. The list
// is positional, so it must follow the field order of KestoRecoXEvents. The wrapped handlers hold
// a pointer to the log, which must outlive them.
void RecordingKestoRecoX::bindEvents(KestoRecoXEvents events) {
    m_inner.bindEvents({
        m_rec.event("AudioLevel", std::move(events.AudioLevel)),
        m_rec.event("SpeechStarted", std::move(events.SpeechStarted)),
        m_rec.event("RecordingFinished", std::move(events.RecordingFinished)),
        m_rec.event("RecognitionResult", std::move(events.RecognitionResult)),
        m_rec.event("PlaybackFinished", std::move(events.PlaybackFinished)),
        m_rec.event("WordsJudged", std::move(events.WordsJudged)),
    });
}

// The entry carries the success flag, so it is written after the attempt; a false result is logged
// like a true one and returned unchanged.
bool RecordingKestoRecoX::ConnectEngine(const std::u16string& language, int32_t flags) {
    return m_rec.call("ConnectEngine", [&] { return m_inner.ConnectEngine(language, flags); }, language, flags);
}
void RecordingKestoRecoX::DisconnectEngine() { m_rec.call("DisconnectEngine", [&] { m_inner.DisconnectEngine(); }); }
bool RecordingKestoRecoX::LoadPhraseList(const std::u16string& path) {
    return m_rec.call("LoadPhraseList", [&] { return m_inner.LoadPhraseList(path); }, path);
}
void RecordingKestoRecoX::UnloadPhraseList() { m_rec.call("UnloadPhraseList", [&] { m_inner.UnloadPhraseList(); }); }
// Events raised before this returns come first in the log. If the inner control raises
// SpeechStarted during the call, the order is SpeechStarted, then StartRecord with its result.
bool RecordingKestoRecoX::StartRecord(const std::u16string& file, int32_t mode) {
    return m_rec.call("StartRecord", [&] { return m_inner.StartRecord(file, mode); }, file, mode);
}
// ignored is passed by reference, and its value is logged before the inner call. If it enters as 0
// and the inner control sets it to 3, the log shows 0 and the caller sees 3.
void RecordingKestoRecoX::StopRecord(int32_t& ignored) {
    m_rec.call("StopRecord", [&] { m_inner.StopRecord(ignored); }, ignored);
}
void RecordingKestoRecoX::PlayFile(const std::u16string& path) {
    m_rec.call("PlayFile", [&] { m_inner.PlayFile(path); }, path);
}
void RecordingKestoRecoX::StopPlay() { m_rec.call("StopPlay", [&] { m_inner.StopPlay(); }); }
void RecordingKestoRecoX::ActivatePhrase(const std::u16string& phrase) {
    m_rec.call("ActivatePhrase", [&] { m_inner.ActivatePhrase(phrase); }, phrase);
}
void RecordingKestoRecoX::DeactivatePhrase(const std::u16string& phrase) {
    m_rec.call("DeactivatePhrase", [&] { m_inner.DeactivatePhrase(phrase); }, phrase);
}
// Logged as a call and not as a property read, because a read entry has no place for the phrase.
bool RecordingKestoRecoX::IsPhraseActive(const std::u16string& phrase) {
    return m_rec.call("IsPhraseActive", [&] { return m_inner.IsPhraseActive(phrase); }, phrase);
}
// Logged as a property read although the method is not const.
int32_t RecordingKestoRecoX::EngineStatus() { return m_rec.get("EngineStatus", [&] { return m_inner.EngineStatus(); }); }
void RecordingKestoRecoX::setRejectionThreshold(int32_t v) {
    m_rec.set("RejectionThreshold", v, [&] { m_inner.setRejectionThreshold(v); });
}
void RecordingKestoRecoX::setAbsoluteTimeout(float seconds) {
    m_rec.set("AbsoluteTimeout", seconds, [&] { m_inner.setAbsoluteTimeout(seconds); });
}
void RecordingKestoRecoX::setRelativeTimeout(float seconds) {
    m_rec.set("RelativeTimeout", seconds, [&] { m_inner.setRelativeTimeout(seconds); });
}
void RecordingKestoRecoX::setUtteranceTimeout(float seconds) {
    m_rec.set("UtteranceTimeout", seconds, [&] { m_inner.setUtteranceTimeout(seconds); });
}
void RecordingKestoRecoX::setPartialPhraseTimeout(float seconds) {
    m_rec.set("PartialPhraseTimeout", seconds, [&] { m_inner.setPartialPhraseTimeout(seconds); });
}
void RecordingKestoRecoX::setOutputFileLevel(float v) {
    m_rec.set("OutputFileLevel", v, [&] { m_inner.setOutputFileLevel(v); });
}
void RecordingKestoRecoX::setFireRecogUpdate(bool v) {
    m_rec.set("FireRecogUpdate", v, [&] { m_inner.setFireRecogUpdate(v); });
}

}  // namespace termix::recording
