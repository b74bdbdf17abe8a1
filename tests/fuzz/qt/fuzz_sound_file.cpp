// Fuzzes the sound files of a lesson: arbitrary bytes read as an item recording, and converted to
// the recogniser's 16 kHz mono as a recorded take is.
#include <QFile>
#include <QTemporaryDir>

#include "../fuzz_common.h"
#include "audio/audio_device.h"

using namespace termix;

// Writes the input over one temporary file kept between runs, reads it back by two routes, and
// fails if they disagree on whether it is readable or how long it lasts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("item.wav"));
    {
        // The inner scope closes the file, flushing its bytes before the readers open it by path.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) fuzz::fail("temporary file");
        f.write(reinterpret_cast<const char*>(data), qsizetype(size));
    }
    const auto pcm = audio::readSoundFile(path.toStdString());
    // Channels are tested before the remainder, so zero never divides; 5 samples in 2 channels
    // leave 1 and fail.
    if (pcm && (pcm->sampleRate <= 0 || pcm->channels <= 0 || pcm->samples.size() % std::size_t(pcm->channels)))
        fuzz::fail("sound without a rate, channels or whole frames");
    const auto mono = audio::readSoundFileMono16k(path.toStdString());
    if (fuzz::showing()) {
        if (pcm) std::fprintf(stderr, "show: %d Hz, %d channels, %.3f s\n", pcm->sampleRate, pcm->channels, pcm->seconds());
        else std::fprintf(stderr, "show: not readable\n");
    }
    if (bool(pcm) != bool(mono)) fuzz::fail("readable only one way");
    if (mono && (mono->sampleRate != 16000 || mono->channels != 1)) fuzz::fail("not 16 kHz mono");
    // The slack is 10 ms plus 1% of the length: 0.02 s for a 1 s sound.
    if (pcm && mono && std::abs(mono->seconds() - pcm->seconds()) > 0.01 + pcm->seconds() * 0.01)
        fuzz::fail("conversion changed the length");
    return 0;
}
