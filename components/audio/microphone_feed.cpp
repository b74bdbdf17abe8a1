// The file-fed microphone's queue, shared by every recorder of the process.
#include "audio/microphone_feed.h"

#include <QDebug>
#include <algorithm>
#include <deque>
#include <mutex>

#include "audio/audio_device.h"

namespace termix::audio {

namespace {

struct Feed {
    std::mutex mutex;
    std::deque<std::string> files;
    std::vector<int16_t> current;
    std::size_t position = 0;
};

Feed& feed() {
    static Feed f;
    return f;
}

// Loads the next queued file once the current sound is used up; false when nothing remains.
bool ensureCurrent(Feed& f) {
    while (f.position >= f.current.size()) {
        if (f.files.empty()) return false;
        const std::string path = f.files.front();
        f.files.pop_front();
        f.current.clear();
        f.position = 0;
        if (auto pcm = readSoundFileMono16k(path))
            f.current = std::move(pcm->samples);
        else
            qWarning("termix audio: the microphone cannot read %s", path.c_str());
    }
    return true;
}

}  // namespace

void clearMicrophoneQueue() {
    Feed& f = feed();
    std::lock_guard lock(f.mutex);
    f.files.clear();
    f.current.clear();
    f.position = 0;
}

void queueMicrophoneFile(const std::string& path) {
    Feed& f = feed();
    std::lock_guard lock(f.mutex);
    f.files.push_back(path);
}

void takeMicrophoneSamples(int16_t* out, std::size_t count) {
    Feed& f = feed();
    std::lock_guard lock(f.mutex);
    std::size_t done = 0;
    while (done < count && ensureCurrent(f)) {
        const std::size_t n = std::min(count - done, f.current.size() - f.position);
        std::copy_n(f.current.begin() + static_cast<std::ptrdiff_t>(f.position), n, out + done);
        f.position += n;
        done += n;
    }
    std::fill(out + done, out + count, int16_t{0});
}

bool microphoneHasPendingInput() {
    deviceChoice();  // the device choice queues its microphone file on first use
    Feed& f = feed();
    std::lock_guard lock(f.mutex);
    return f.position < f.current.size() || !f.files.empty();
}

void sayNext(const std::string& path) {
    deviceChoice();  // read first, so that reading it later does not drop this file
    queueMicrophoneFile(path);
}

}  // namespace termix::audio
