// Sound files in and out through libsndfile.
#include <fcntl.h>
#include <sys/stat.h>
#include <sndfile.h>
#include <unistd.h>

#include <QFile>
#include <cstdio>
#include <string>

#include "audio/audio_device.h"
#include "audio/resampler.h"
#include "files/file_limits.h"
#include "files/lesson_file.h"

namespace termix::audio {

std::optional<std::string> soundFormatProblem(int sampleRate, int channels, int64_t frames) {
    if (sampleRate < files::kMinSoundRate || sampleRate > files::kMaxSoundRate)
        return "a sample rate of " + std::to_string(sampleRate) + " Hz (accepted: " +
               std::to_string(files::kMinSoundRate) + " to " + std::to_string(files::kMaxSoundRate) + ")";
    if (channels < 1 || channels > files::kMaxSoundChannels)
        return std::to_string(channels) + " channels (accepted: 1 to " + std::to_string(files::kMaxSoundChannels) + ")";
    if (frames < 0 || frames / sampleRate > files::kMaxSoundSeconds ||
        frames * channels > files::kMaxSoundSamples)
        return "a length of " + std::to_string(frames / sampleRate) + " s (accepted: up to " +
               std::to_string(files::kMaxSoundSeconds) + " s)";
    return std::nullopt;
}

namespace {

// Reads an open sound file and closes it; the format is checked before any sample is allocated.
std::optional<Pcm> readOpened(SNDFILE* file, const SF_INFO& info, std::string* why) {
    if (!file) {
        if (why) *why = "not a sound file";
        return std::nullopt;
    }
    std::optional<Pcm> result;
    if (const auto problem = soundFormatProblem(info.samplerate, info.channels, info.frames)) {
        if (why) *why = *problem;
    } else {
        // Float files are scaled to the full 16-bit range rather than clipped.
        sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
        Pcm pcm;
        pcm.sampleRate = info.samplerate;
        pcm.channels = info.channels;
        pcm.samples.resize(static_cast<std::size_t>(info.frames) * info.channels);
        const sf_count_t got = sf_readf_short(file, pcm.samples.data(), info.frames);
        if (got >= 0) {
            pcm.samples.resize(static_cast<std::size_t>(got) * info.channels);
            result = std::move(pcm);
        } else if (why) {
            *why = "cannot be read";
        }
    }
    sf_close(file);
    return result;
}

}  // namespace

std::optional<Pcm> readSoundFile(const std::string& path, std::string* why) {
    // Not a lesson file (a take, a scripted microphone input), but still never a FIFO or a device.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        if (why) *why = fd < 0 ? "not found" : "not a regular file";
        return std::nullopt;
    }
    SF_INFO info{};
    return readOpened(sf_open_fd(fd, SFM_READ, &info, SF_TRUE), info, why);
}

std::optional<Pcm> readLessonSound(const std::string& path, std::string* why) {
    files::LessonFile file = files::LessonFile::open(QFile::decodeName(path.c_str()), files::FileKind::Sound);
    if (!file.isOpen()) {
        if (why) *why = file.error().toStdString();
        return std::nullopt;
    }
    SF_INFO info{};
    // libsndfile owns the descriptor from here, and closes it itself when it cannot open the file.
    return readOpened(sf_open_fd(file.releaseFd(), SFM_READ, &info, SF_TRUE), info, why);
}

std::optional<Pcm> readSoundFileMono16k(const std::string& path) {
    auto pcm = readSoundFile(path);
    if (!pcm) return std::nullopt;
    return resample(mixToMono(*pcm), 16000);
}

bool writeWav(const std::string& path, const Pcm& pcm) {
    if (pcm.channels <= 0 || pcm.sampleRate <= 0) return false;
    // Written beside the target and renamed over it: the result is always a private, complete file.
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    fchmod(fd, 0600);
    SF_INFO info{};
    info.samplerate = pcm.sampleRate;
    info.channels = pcm.channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open_fd(fd, SFM_WRITE, &info, SF_TRUE);
    if (!file) {  // libsndfile has closed fd already
        std::remove(temp.c_str());
        return false;
    }
    const auto frames = static_cast<sf_count_t>(pcm.samples.size() / pcm.channels);
    const bool written = sf_writef_short(file, pcm.samples.data(), frames) == frames;
    const bool closed = sf_close(file) == 0;
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace termix::audio
