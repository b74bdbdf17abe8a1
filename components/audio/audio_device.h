// The shared audio device layer: sound files in and out (libsndfile), playback and capture
// (Qt Multimedia), and the device choice of TERMIX_AUDIO:
//   unset or "default"  the system's default devices
//   "null"              plays nothing, at real pace (a play lasts as long as the sound)
//   "null:instant"      plays nothing, finishing at once
//   "file:PATH"         output as "null"; the microphone hears the WAV at PATH (then silence)
// Every callback is delivered on the thread that owns the object (the UI thread), queued.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace termix::audio {

// Interleaved 16-bit PCM.
struct Pcm {
    int sampleRate = 16000;
    int channels = 1;
    std::vector<int16_t> samples;
    double seconds() const {
        return sampleRate > 0 && channels > 0 ? double(samples.size()) / channels / sampleRate : 0.0;
    }
};

// Reads any sound file libsndfile knows (WAV, FLAC, Ogg, ...); nullopt (the reason in *why) when it
// cannot, when it is no regular file, or when its format fails soundFormatProblem.
std::optional<Pcm> readSoundFile(const std::string& path, std::string* why = nullptr);
// The same for a file a lesson names, opened through the lesson-file opener (inside the lesson folders).
std::optional<Pcm> readLessonSound(const std::string& path, std::string* why = nullptr);
// Why a sound of this format is refused before it reaches a device or the resampler (rate, channels
// and length out of the sane ranges); nullopt when it is accepted.
std::optional<std::string> soundFormatProblem(int sampleRate, int channels, int64_t frames);
// Reads a sound file converted to 16 kHz mono (the recogniser's format); nullopt when it cannot.
std::optional<Pcm> readSoundFileMono16k(const std::string& path);
// Writes 16-bit WAV, created private to the user (0600), replacing any earlier file; false on failure.
bool writeWav(const std::string& path, const Pcm& pcm);

// The device choice, read once from TERMIX_AUDIO (or set by a host or test before first use).
struct DeviceChoice {
    enum class Kind { Default, Null, NullInstant, File } kind = Kind::Default;
    std::string microphoneFile;  // for Kind::File
};
DeviceChoice deviceChoice();
void setDeviceChoice(const DeviceChoice& choice);
// Queues a file for the file-fed microphone: heard next, then silence ("say FILE").
void sayNext(const std::string& path);
// True while queued microphone input remains unheard (for scripted waits).
bool microphoneHasPendingInput();

// Asynchronous playback of one sound at a time. Small buffer (about 100 ms) so a click is heard at once.
class Player {
public:
    Player();
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Starts playing; a file that cannot be read finishes at once (callback still raised, queued).
    // Replaces a running playback (which finishes with reason kStopped first).
    void play(const std::string& path);
    void play(Pcm pcm);
    // Stops a running playback; its finished callback is raised with kStopped.
    void stop();
    bool isPlaying() const;
    // Blocks until the playback ends, letting paint and timer events run but no user input.
    void waitUntilFinished();

    static constexpr int kCompleted = 0;
    static constexpr int kStopped = 1;
    static constexpr int kUnplayable = 2;
    // Raised once for every play(), on the owning thread.
    std::function<void(int reason)> onFinished;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Capture from the microphone at 16 kHz mono 16-bit, in chunks of about 10-20 ms.
class Recorder {
public:
    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // False when no input can be opened.
    bool start();
    void stop();
    bool isRunning() const;
    std::function<void(const int16_t* samples, std::size_t count)> onSamples;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The number of playbacks and captures running in this process (for scripted waits).
int activeStreams();
// The number of playbacks alone (a listening microphone is no sound still to come).
int activePlaybacks();

// Utterances the recogniser has heard begin but not yet answered with all their events
// (for scripted waits: a take in progress is not idle even when the microphone is quiet).
void utteranceBegan();
void utteranceAnswered();
int utterancesInProgress();

// Blocks of sound handed to a recogniser's take thread and not yet taken in by it (for scripted
// waits: the file-fed microphone hands a file out faster than a loaded machine decodes it).
void soundQueued();
void soundTakenIn();
int soundInQueue();

}  // namespace termix::audio
