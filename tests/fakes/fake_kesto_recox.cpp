// Test double of the speech recogniser control.
#include "fakes/fake_kesto_recox.h"

#include "fakes/fake_toolkit.h"

namespace termix::fakes {

// Plays the recogniser from both sides: the control's methods record their arguments and update
// the status bits, while the driver methods let a test raise the events that a real engine would
// send. Control methods report no events themselves, except StopPlay when raiseOnStopPlay is set.
// Events without a bound handler are skipped. Drivers take the status last, often defaulted, but
// pass it to the handler first.
void FakeKestoRecoX::audioLevel(int32_t volume, int32_t s) {
    if (events.AudioLevel) events.AudioLevel(s, volume);
}
void FakeKestoRecoX::speechStarted(int32_t s) {
    if (events.SpeechStarted) events.SpeechStarted(s);
}
void FakeKestoRecoX::recordingFinished(int32_t reason, int32_t s) {
    // Cleared before the event, so a handler that calls StartRecord keeps its new recording bit.
    status &= ~kEngineRecording;
    if (events.RecordingFinished) events.RecordingFinished(s, reason);
}
void FakeKestoRecoX::recognitionResult(int32_t s, const std::u16string& phrase) {
    if (events.RecognitionResult) events.RecognitionResult(s, phrase);
}
void FakeKestoRecoX::finishReplacedPlayback() {
    // kEnginePlaying stays set here, unlike in finishPlayback, because the newer file is still
    // playing.
    if (events.PlaybackFinished) events.PlaybackFinished(0, 0);
}
void FakeKestoRecoX::finishPlayback(int32_t reason, int32_t s) {
    status &= ~kEnginePlaying;
    if (events.PlaybackFinished) events.PlaybackFinished(s, reason);
}

bool FakeKestoRecoX::ConnectEngine(const std::u16string& lang, int32_t flags) {
    hit("ConnectEngine");
    language = lang;
    connectFlags = flags;
    // A refused connection also ends an earlier one, and language and connectFlags keep the
    // refused arguments.
    connected = connectResult;
    return connectResult;
}

void FakeKestoRecoX::DisconnectEngine() {
    hit("DisconnectEngine");
    connected = false;
}

bool FakeKestoRecoX::LoadPhraseList(const std::u16string& path) {
    hit("LoadPhraseList");
    // A configured result wins over the file check. The argument of value_or is evaluated either
    // way, so the toolkit is asked even then.
    const bool ok = loadPhraseListResult.value_or(!m_toolkit || m_toolkit->hasFile(path));
    // A failed load leaves the previous list in place.
    if (ok) phraseList = path;
    return ok;
}

void FakeKestoRecoX::UnloadPhraseList() {
    hit("UnloadPhraseList");
    phraseList.clear();
    activePhrases.clear();
}

bool FakeKestoRecoX::StartRecord(const std::u16string& file, int32_t mode) {
    hit("StartRecord");
    // On refusal recordFile, recordMode and the status keep their earlier values.
    if (!startRecordResult) return false;
    recordFile = file;
    recordMode = mode;
    status |= kEngineRecording;
    return true;
}

void FakeKestoRecoX::StopRecord(int32_t&) {
    hit("StopRecord");
    // Only the bit changes; a test calls recordingFinished to deliver the event.
    status &= ~kEngineRecording;
}

void FakeKestoRecoX::PlayFile(const std::u16string& path) {
    hit("PlayFile");
    played.push_back(path);
    status |= kEnginePlaying;
}

void FakeKestoRecoX::StopPlay() {
    hit("StopPlay");
    // Must be read before the bit is cleared, as playing() tests that same bit.
    const bool wasPlaying = playing();
    status &= ~kEnginePlaying;
    if (raiseOnStopPlay && wasPlaying && events.PlaybackFinished) events.PlaybackFinished(0, 0);
}

void FakeKestoRecoX::ActivatePhrase(const std::u16string& phrase) {
    hit("ActivatePhrase");
    // Being a set, it holds a phrase once however often it is activated, and one DeactivatePhrase
    // removes it.
    activePhrases.insert(phrase);
}
void FakeKestoRecoX::DeactivatePhrase(const std::u16string& phrase) {
    hit("DeactivatePhrase");
    activePhrases.erase(phrase);
}
bool FakeKestoRecoX::IsPhraseActive(const std::u16string& phrase) {
    hit("IsPhraseActive");
    return activePhrases.count(phrase) != 0;
}
int32_t FakeKestoRecoX::EngineStatus() {
    hit("EngineStatus");
    return status;
}
void FakeKestoRecoX::setRejectionThreshold(int32_t v) { hit("RejectionThreshold"); rejectionThreshold = v; }
void FakeKestoRecoX::setAbsoluteTimeout(float v) { hit("AbsoluteTimeout"); absoluteTimeout = v; }
void FakeKestoRecoX::setRelativeTimeout(float v) { hit("RelativeTimeout"); relativeTimeout = v; }
void FakeKestoRecoX::setUtteranceTimeout(float v) { hit("UtteranceTimeout"); utteranceTimeout = v; }
void FakeKestoRecoX::setPartialPhraseTimeout(float v) { hit("PartialPhraseTimeout"); partialPhraseTimeout = v; }
void FakeKestoRecoX::setOutputFileLevel(float v) { hit("OutputFileLevel"); outputFileLevel = v; }
void FakeKestoRecoX::setFireRecogUpdate(bool v) { hit("FireRecogUpdate"); fireRecogUpdate = v; }

}  // namespace termix::fakes
