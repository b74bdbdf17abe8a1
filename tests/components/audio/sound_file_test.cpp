// Sound files: the WAV round trip, private replacement, unreadable input, conversion to 16 kHz mono.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <cmath>
#include <fstream>

#include "audio/audio_device.h"
#include "audio/resampler.h"
#include "audio_test_support.h"

namespace termix::audio {
namespace {

using testing::sine;

// Writes sounds to temporary folders, reads them back, and compares samples, format, file
// permissions and resampled tones. The file tests each own a QTemporaryDir, so they share no state
// and clean up after themselves. The resampling tests need no files: they pass a sine straight to
// resample() and judge the result by its level and, where the tone should survive, against the
// same sine generated at 16 kHz.
TEST(SoundFile, WavRoundTripKeepsEverySample) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("a.wav").toStdString();
    // Eight samples in two channels are four frames. The two extremes, 32767 and -32768, would
    // show any scaling or clamping on the way through the file.
    Pcm pcm{22050, 2, {0, 1, -1, 32767, -32768, 1234, -4321, 7}};
    ASSERT_TRUE(writeWav(path, pcm));
    const auto back = readSoundFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sampleRate, 22050);
    EXPECT_EQ(back->channels, 2);
    EXPECT_EQ(back->samples, pcm.samples);
}

TEST(SoundFile, WriteReplacesAnEarlierFileAndIsPrivate) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("b.wav").toStdString();
    { std::ofstream(path) << "an earlier file, readable by all"; }
    // Opens the old file to everyone first, so that the 0600 found below cannot have been carried
    // over from it. The mask 0777 there removes the file type bits from st_mode.
    chmod(path.c_str(), 0644);
    ASSERT_TRUE(writeWav(path, Pcm{16000, 1, {5, 6, 7}}));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(readSoundFile(path)->samples, (std::vector<int16_t>{5, 6, 7}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file is left behind";
}

TEST(SoundFile, WriteFailsIntoAMissingFolder) {
    EXPECT_FALSE(writeWav("/nonexistent-folder/x.wav", Pcm{16000, 1, {1}}));
}

TEST(SoundFile, MissingOrNonSoundFilesReadAsNothing) {
    QTemporaryDir dir;
    const std::string text = dir.filePath("t.wav").toStdString();
    { std::ofstream(text) << "this is not a sound"; }
    EXPECT_FALSE(readSoundFile(dir.filePath("missing.wav").toStdString()));
    EXPECT_FALSE(readSoundFile(text));
    EXPECT_FALSE(readSoundFileMono16k(text));
}

TEST(SoundFile, Mono16kMixesChannelsAndResamples) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("s.wav").toStdString();
    ASSERT_TRUE(writeWav(path, sine(44100, 2, 440.0, 1.0)));
    const auto pcm = readSoundFileMono16k(path);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->sampleRate, 16000);
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_NEAR(pcm->seconds(), 1.0, 0.001);
}

// Root mean square of the samples from index from up to, but not including, to. The range must not
// be empty, as its length is the divisor.
double rms(const std::vector<int16_t>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from));
}

struct ToneCase {
    int rate;
    double frequency;
    bool passes;  // below the new Nyquist frequency: kept; above: removed, not folded back
};

class ResampleTone : public ::testing::TestWithParam<ToneCase> {};

TEST_P(ResampleTone, KeepsTheBandAndRemovesWhatWouldAlias) {
    const auto [rate, frequency, passes] = GetParam();
    const Pcm in = sine(rate, 1, frequency, 0.5);
    const Pcm out = resample(in, 16000);
    ASSERT_EQ(out.sampleRate, 16000);
    ASSERT_EQ(out.samples.size(), 8000u);
    // The middle, away from the edges where the filter sees silence beyond the sound.
    const double level = rms(out.samples, 1000, 7000);
    if (passes) {
        const Pcm expected = sine(16000, 1, frequency, 0.5);
        EXPECT_NEAR(level, rms(expected.samples, 1000, 7000), 0.02 * 12000);
        // Equal levels would not reveal a shifted tone, so the largest difference between single
        // samples is checked too. The tolerance is 2% of the amplitude: 240 of 12000.
        double error = 0;
        for (std::size_t i = 1000; i < 7000; ++i) error = std::max(error, std::abs(double(out.samples[i]) - expected.samples[i]));
        EXPECT_LT(error, 0.02 * 12000) << "the tone keeps its shape and phase";
    } else {
        EXPECT_LT(level, 0.01 * 12000);
    }
}

// At 16 kHz the limit is 8000 Hz. Without filtering, 12000 Hz would fold back to 4000 Hz and 9000
// Hz to 7000 Hz, both plainly audible in the level. The 8000 rate covers upsampling, and 22050 and
// 44100 cover ratios that are not whole numbers.
INSTANTIATE_TEST_SUITE_P(Rates, ResampleTone,
                         ::testing::Values(ToneCase{44100, 440.0, true}, ToneCase{48000, 3000.0, true},
                                           ToneCase{8000, 1000.0, true}, ToneCase{22050, 6000.0, true},
                                           ToneCase{44100, 12000.0, false}, ToneCase{48000, 9000.0, false}));

}  // namespace
}  // namespace termix::audio
