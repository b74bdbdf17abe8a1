// Sound files in and out through libsndfile.
#include <fcntl.h>
#include <sys/stat.h>
#include <sndfile.h>
#include <unistd.h>

#include <cstdio>

#include "audio/audio_device.h"
#include "audio/resampler.h"

namespace termix::audio {

std::optional<Pcm> readSoundFile(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return std::nullopt;
    // Float files are scaled to the full 16-bit range rather than clipped.
    sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
    Pcm pcm;
    pcm.sampleRate = info.samplerate;
    pcm.channels = info.channels;
    std::optional<Pcm> result;
    if (info.channels > 0 && info.samplerate > 0 && info.frames >= 0) {
        pcm.samples.resize(static_cast<std::size_t>(info.frames) * info.channels);
        const sf_count_t got = sf_readf_short(file, pcm.samples.data(), info.frames);
        if (got >= 0) {
            pcm.samples.resize(static_cast<std::size_t>(got) * info.channels);
            result = std::move(pcm);
        }
    }
    sf_close(file);
    return result;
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
    if (!file) {
        close(fd);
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
