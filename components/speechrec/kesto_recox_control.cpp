// The KestoRecoX control: UI-thread state, the take's events and playback.
#include "kesto_recox_control.h"

#include <QString>
#include <QtGlobal>
#include <algorithm>

#include "files/lesson_file.h"
#include "phrase_words.h"
#include "platform/qt_string.h"

namespace termix::speechrec {

// Holds the control's state on the UI thread and passes the slow work to a take thread.
// StartRecord gives the worker a ticket, the recorder's samples go to the same worker, and its
// events come back through onTakeEvent, which queues handler calls on the dispatcher. Two filters
// drop late events: the dispatcher's generation for everything from before a disconnect, and the
// ticket's cancelled flag for one abandoned take. The active phrases are edited in m_active and
// reach the worker only as published snapshots. Connect first, then load a phrase list, then
// activate phrases, since both connecting to another model and loading a list empty the active
// ones.
KestoRecoXControl::KestoRecoXControl(QObject* owner)
    : m_dispatcher(owner), m_activePublished(std::make_shared<const std::vector<ActivePhrase>>()) {
    // Loading takes a while: start it now so that ConnectEngine finds it ready.
    preloadSpeech(kDefaultLanguage);
    m_recorder.onSamples = [this](const int16_t* samples, std::size_t count) {
        // m_recording turns true only after StartRecord has made the worker and started the take
        // on it, so this test also covers the time when m_worker is still null.
        if (!m_recording) return;
        // Sound (not the digital silence a file-fed microphone gives after its files) counts as
        // input still to hear until the take thread has taken it in.
        if (std::any_of(samples, samples + count, [](int16_t s) { return s != 0; })) {
            // Counted before feed, because the take thread may take the block in and run the
            // callback before feed returns.
            audio::soundQueued();
            m_worker->feed(m_take.id, samples, count, [] { audio::soundTakenIn(); });
        } else {
            m_worker->feed(m_take.id, samples, count, {});
        }
    };
    m_player.onFinished = [this](int reason) {
        // Finishes are matched to plays in order, the oldest first. The entry is popped before the
        // generation is compared, so that a dropped finish still uses up its own entry and the
        // next one meets the right play.
        if (m_playGenerations.empty()) return;
        const unsigned generation = m_playGenerations.front();
        m_playGenerations.pop_front();
        if (generation != m_dispatcher.generation()) return;  // a playback of before DisconnectEngine
        m_dispatcher.post("PlaybackFinished", [this, reason] {
            m_playsRunning = std::max(0, m_playsRunning - 1);
            if (m_events.PlaybackFinished) m_events.PlaybackFinished(0, reason);
        });
    };
}

KestoRecoXControl::~KestoRecoXControl() {
    // The order matters: queued events are cut off first, then the take is abandoned and the
    // worker joined, and the player loses its callback before stop, so that stopping posts nothing
    // to a control being destroyed.
    m_dispatcher.invalidate();
    abandonTake();
    m_worker.reset();  // joins: no event is produced after this
    m_player.onFinished = nullptr;
    m_player.stop();
}

void KestoRecoXControl::bindEvents(KestoRecoXEvents events) { m_events = std::move(events); }

bool KestoRecoXControl::ConnectEngine(const std::u16string& language, int32_t) {
    const std::string tag = qt::toQString(language).toStdString();
    auto paths = findModel(tag);
    if (!paths) {
        // Recording and playing back the learner's own voice need no model; recognition does,
        // so phrase lists cannot be loaded and takes cannot recognise.
        if (m_connected) DisconnectEngine();
        qWarning("speech recogniser: no recognition model for the language \"%s\": recording and playback only",
                 tag.c_str());
        m_connected = true;
        m_language = tag;
        return true;
    }
    // Two tags can lead to the same files, such as "en" and "en-US" with the system model. The
    // engine then stays, and with it the phrase list and the active phrases.
    if (m_engine && m_engine->paths() == *paths) return true;
    // The phrases were checked against the old engine's pronunciations, so they go with it.
    if (m_connected) DisconnectEngine();
    m_language = tag;
    const SpeechRecognition* recognition = speechRecognition();
    if (!recognition) {
        m_connected = true;  // playback needs no recogniser; speechRecognition() has said why
        return true;
    }
    m_engine = recognition->acquire(tag);
    // A null engine here is the one case that returns false; a missing model or module above still
    // counts as connected, with m_engine left null.
    m_connected = m_engine != nullptr;
    return m_connected;
}

void KestoRecoXControl::DisconnectEngine() {
    m_dispatcher.invalidate();  // nothing queued so far reaches a handler
    abandonTake();
    stopPlayback();
    // The finishes of the stopped plays will be dropped by their generation and count nothing
    // down, so the counter is cleared here. m_playGenerations keeps its entries for those finishes
    // to pop.
    m_playsRunning = 0;
    m_phraseList.reset();
    m_listWords.reset();
    m_active.clear();
    publishActive();
    m_engine.reset();  // the model itself stays in the process cache
    m_connected = false;
}

bool KestoRecoXControl::LoadPhraseList(const std::u16string& path) {
    // Unloading comes first, so every failure below leaves no list and no active phrases.
    UnloadPhraseList();
    if (!m_engine) {
        std::string why;
        if (m_connected && !speechRecognition(&why))
            qWarning("phrase list %s: cannot be used: the speech recogniser %s cannot be opened (%s)",
                     qPrintable(qt::toQString(path)), kSpeechModule, why.c_str());
        else if (m_connected)
            qWarning("phrase list %s: cannot be used: there is no speech recognition model for the language \"%s\" "
                     "(install one, or set TERMIX_SR_MODELS; recording and playback work without it)",
                     qPrintable(qt::toQString(path)), m_language.c_str());
        else
            qWarning("phrase list %s: the engine is not connected", qPrintable(qt::toQString(path)));
        return false;
    }
    const QString file = qt::toQString(path);
    QString why;
    const auto bytes = files::readLessonFile(file, files::FileKind::Text, &why);
    if (!bytes) {
        qWarning("phrase list %s: cannot be read: %s", qPrintable(file), qPrintable(why));
        return false;
    }
    m_phraseList = m_engine->takePhraseList(file, *bytes);
    if (!m_phraseList) {
        m_listWords.reset();
        return false;
    }
    // Built as a new vector and swapped in whole, never changed in place, because StartRecord
    // hands the current one to a take.
    auto words = std::make_shared<std::vector<std::vector<std::string>>>();
    for (const QString& phrase : m_phraseList->phrases) words->push_back(phraseWords(phrase));
    m_listWords = std::move(words);
    return true;
}

void KestoRecoXControl::UnloadPhraseList() {
    m_phraseList.reset();
    m_listWords.reset();
    m_active.clear();
    publishActive();
}

void KestoRecoXControl::ActivatePhrase(const std::u16string& phrase) {
    // Texts are compared exactly, so "Hello" and "hello" are two phrases. Every refusal below is
    // only logged; a caller can learn of it through IsPhraseActive.
    if (IsPhraseActive(phrase)) return;
    const QString text = qt::toQString(phrase);
    if (!m_engine) {
        qWarning("speech recogniser: cannot activate \"%s\": the engine is not connected", qPrintable(text));
        return;
    }
    ActivePhrase active{phrase, phraseWords(text)};
    if (active.words.empty()) {
        qWarning("speech recogniser: cannot activate \"%s\": it has no words", qPrintable(text));
        return;
    }
    if (const auto word = m_engine->unpronounced(active.words, m_phraseList ? &*m_phraseList : nullptr)) {
        qWarning("speech recogniser: cannot activate \"%s\": no pronunciation for \"%s\"", qPrintable(text),
                 word->c_str());
        return;
    }
    m_active.push_back(std::move(active));
    publishActive();
}

void KestoRecoXControl::DeactivatePhrase(const std::u16string& phrase) {
    std::erase_if(m_active, [&](const ActivePhrase& p) { return p.text == phrase; });
    publishActive();
}

bool KestoRecoXControl::IsPhraseActive(const std::u16string& phrase) {
    return std::any_of(m_active.begin(), m_active.end(), [&](const ActivePhrase& p) { return p.text == phrase; });
}

void KestoRecoXControl::publishActive() {
    // The copy is made before the lock is taken, so a reader on the worker doesn't wait for it. A
    // reader that already holds the previous snapshot keeps it alive unchanged. Every change of
    // m_active must be followed by this call, or the worker goes on with the old phrases.
    auto snapshot = std::make_shared<const std::vector<ActivePhrase>>(m_active);
    std::lock_guard lock(m_activeMutex);
    m_activePublished = std::move(snapshot);
}

std::shared_ptr<const std::vector<ActivePhrase>> KestoRecoXControl::activeSnapshot() {
    std::lock_guard lock(m_activeMutex);
    return m_activePublished;
}

int32_t KestoRecoXControl::EngineStatus() {
    // The two states are independent and may be reported together. A play counts as running until
    // its queued PlaybackFinished event is handled, which is later than the end of the sound.
    return (m_recording ? kEngineRecording : 0) | (m_playsRunning > 0 ? kEnginePlaying : 0);
}

bool KestoRecoXControl::StartRecord(const std::u16string& file, int32_t mode) {
    // Mode 0 only records, mode 1 also recognises and so needs an engine. A call refused up to
    // here leaves a running take alone; from abandonTake on, a failure leaves no take at all.
    if (!m_connected || file.empty() || (mode != 0 && mode != 1)) return false;
    if (mode == 1 && !m_engine) {
        qWarning("speech recogniser: cannot recognise: no recognition model for the language \"%s\"", m_language.c_str());
        return false;
    }
    abandonTake();
    if (!m_worker) {
        const SpeechRecognition* recognition = speechRecognition();
        if (!recognition) {
            qWarning("speech recogniser: cannot record: %s cannot be opened", kSpeechModule);
            return false;
        }
        m_worker = recognition->takeThread();
    }
    if (!m_recorder.start()) return false;
    // A fresh ticket brings its own cancelled flag and utterance mark, so events still queued for
    // an earlier take cannot be revived by this one.
    m_take = TakeTicket{++m_nextTakeId, qt::toQString(file).toStdString(), mode == 1};
    std::optional<TakeRecognition> recognition;
    // The active phrases go in as a function and not as a list, so a phrase activated after
    // StartRecord can still count for this take.
    if (m_take.recognise)
        recognition = TakeRecognition{m_engine, m_rejectionThreshold, [this] { return *activeSnapshot(); }, m_listWords};
    // The callback keeps a copy of the ticket, because m_take is overwritten by the next take
    // while the worker may still report on this one.
    m_worker->start(m_take.id, m_settings, std::move(recognition),
                    [this, ticket = m_take](const TakeEvent& event, const TakeEnd* end) { onTakeEvent(ticket, event, end); });
    m_recording = true;
    return true;
}

void KestoRecoXControl::StopRecord(int32_t& ignored) {
    ignored = 0;
    abandonTake();
}

void KestoRecoXControl::abandonTake() {
    // A take that ended by itself has already cleared m_recording in finishTake. Its flag
    // therefore stays unset, and its queued RecognitionResult still arrives even when the
    // RecordingFinished handler starts another take.
    if (!m_recording) return;
    // A stopped take raises nothing: the window has already moved on when it stops one.
    m_take.cancelled->store(true);
    // Closes the mark even if no speech was heard yet, so a SpeechStarted the worker reports late
    // cannot open it.
    m_take.utterance->end();
    m_worker->abandon(m_take.id);
    m_recorder.stop();
    m_recording = false;
}

void KestoRecoXControl::post(const std::shared_ptr<std::atomic<bool>>& cancelled, const char* name,
                             std::function<void()> event) {
    m_dispatcher.post(name, [cancelled, event = std::move(event)] {
        // Tested when the event runs, not when it is queued, so stopping a take also silences
        // events already waiting.
        if (!cancelled->load()) event();
    });
}

void KestoRecoXControl::onTakeEvent(const TakeTicket& ticket, const TakeEvent& event, const TakeEnd* end) {
    switch (event.kind) {
    case TakeEvent::Kind::AudioLevel:
        post(ticket.cancelled, "AudioLevel", [this, s = event.status, v = event.value] {
            if (m_events.AudioLevel) m_events.AudioLevel(s, v);
        });
        return;
    case TakeEvent::Kind::SpeechStarted:
        ticket.utterance->begin();
        post(ticket.cancelled, "SpeechStarted", [this] {
            if (m_events.SpeechStarted) m_events.SpeechStarted(0);
        });
        return;
    case TakeEvent::Kind::Update:
        post(ticket.cancelled, "RecognitionResult", [this, words = QString::fromStdString(event.words)] {
            if (m_events.RecognitionResult)
                m_events.RecognitionResult(kResultUpdate, qt::fromQString(words));
        });
        return;
    case TakeEvent::Kind::Finished:
        break;
    }
    int32_t reason = event.value;
    int32_t written = 0;
    // Written before RecordingFinished is queued, so its handler finds the file complete. If
    // writing fails, a recognised phrase is lost too: the changed reason makes the result below
    // kResultNothingHeard.
    if (reason != kReasonNothingKept && !audio::writeWav(ticket.file, audio::Pcm{16000, 1, end->utterance})) {
        qWarning("speech recogniser: cannot write the recording %s", ticket.file.c_str());
        reason = kReasonNothingKept;
        written = kTakeNotWritten;
    }
    post(ticket.cancelled, "RecordingFinished",
         [this, id = ticket.id, reason, written] { finishTake(id, reason, written); });
    // Answered once its last event has run (or been dropped), whatever happened to the take meanwhile.
    struct Answered {
        std::shared_ptr<UtteranceMark> mark;
        ~Answered() {
            if (mark) mark->end();
        }
    };
    auto answered = std::make_shared<Answered>();
    answered->mark = ticket.utterance;
    if (!ticket.recognise) {
        // No result follows in this mode, so an empty event behind RecordingFinished carries the
        // mark and the utterance counts as answered only after that handler.
        m_dispatcher.post("RecordingAnswered", [answered] {});
        return;
    }
    // In recognition mode every take ends with a result, so that a listener waiting for one goes on.
    int32_t status = kResultNothingHeard;
    std::u16string phrase;
    if (reason != kReasonNothingKept) {
        status = kResultRejected;
        if (end->phrase) {
            status = kResultRecognised;
            phrase = *end->phrase;
        }
        // Queued ahead of RecognitionResult, so a listener has the word verdicts before the
        // result, for rejected takes as well.
        if (end->judged) {
            const std::u16string judged = *end->judged;
            const QString words = QString::fromStdString(end->verdicts);
            post(ticket.cancelled, "WordsJudged", [this, judged, words] {
                if (m_events.WordsJudged) m_events.WordsJudged(judged, qt::fromQString(words));
            });
        }
    }
    post(ticket.cancelled, "RecognitionResult", [this, status, phrase, answered] {
        if (m_events.RecognitionResult) m_events.RecognitionResult(status, phrase);
    });
}

void KestoRecoXControl::finishTake(uint64_t takeId, int32_t reason, int32_t status) {
    // The flag clears before the handler runs, so that it can start the next take at once.
    if (m_recording && takeId == m_take.id) {
        m_recording = false;
        m_recorder.stop();
    }
    if (m_events.RecordingFinished) m_events.RecordingFinished(status, reason);
}

void KestoRecoXControl::PlayFile(const std::u16string& path) {
    // Noted before play, so that even an immediate finish finds its entry.
    m_playGenerations.push_back(m_dispatcher.generation());
    ++m_playsRunning;
    m_player.play(qt::toQString(path).toStdString());
}

// m_playsRunning is left alone, as the finish of the stopped play counts it down.
void KestoRecoXControl::StopPlay() { m_player.stop(); }

void KestoRecoXControl::stopPlayback() {
    m_player.stop();  // its finish belongs to the old generation and is dropped
}

}  // namespace termix::speechrec
