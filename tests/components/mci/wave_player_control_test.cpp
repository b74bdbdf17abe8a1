// The wave player control: blocking playback as long as the sound, and files that cannot play.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "audio/audio_device.h"
#include "mci/create_mm_control.h"
#include "mci/wave_player_control.h"

namespace termix::qt {
namespace {

// Plays short generated WAV files through the multimedia control on the null audio device, so no
// sound hardware is needed. Each test writes or names a file, sends the same sequence of
// properties and commands through playAudio, and then checks the elapsed time or isPlaying. The
// device choice is made before the control is created. Control and temporary folder are new for
// each test.
class WavePlayer : public ::testing::Test {
protected:
    void SetUp() override {
        audio::setDeviceChoice({audio::DeviceChoice::Kind::Null, {}});
        m_mm = createMMControl(nullptr, u"mmAudio", Place{});
    }

    // Makes mono 16-bit sound at 22050 samples a second with a constant value, so length is all
    // that matters: 0.5 seconds gives 11025 samples.
    std::u16string writeSound(const char* name, double seconds) {
        audio::Pcm pcm{22050, 1, std::vector<int16_t>(std::size_t(22050 * seconds), 1000)};
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(audio::writeWav(path.toStdString(), pcm));
        return path.toStdU16String();
    }

    // The window's way of playing one item.
    void playAudio(const std::u16string& path, bool wait) {
        // The file name must be set before Open and the wait flag before Play. Close comes first
        // because the control may still hold the sound played before.
        m_mm->setDeviceType(u"waveaudio");
        m_mm->setFileName(path);
        m_mm->setCommand(u"Close");
        m_mm->setCommand(u"Open");
        m_mm->setWait(wait);
        m_mm->setCommand(u"Play");
    }

    QTemporaryDir m_dir;
    std::unique_ptr<IMMControl> m_mm;
};

TEST_F(WavePlayer, PlayWithWaitReturnsWhenTheSoundHasEnded) {
    const auto path = writeSound("item.wav", 0.5);
    QElapsedTimer clock;
    clock.start();
    bool timerRan = false;
    // The timer can fire only if Play runs an event loop while it waits, since nothing else in
    // this test handles events.
    QTimer::singleShot(100, [&] { timerRan = true; });
    playAudio(path, true);
    // The sound lasts 500 ms; the lower limit leaves 10 ms for timer rounding, and the upper one
    // catches a wait that does not end.
    EXPECT_GE(clock.elapsed(), 490);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_TRUE(timerRan) << "the window goes on painting and running timers meanwhile";
    EXPECT_FALSE(dynamic_cast<WavePlayerControl&>(*m_mm).isPlaying());
    m_mm->setCommand(u"Close");
}

TEST_F(WavePlayer, PlayWithoutWaitReturnsAtOnceAndStopEndsIt) {
    // Five seconds is far longer than the test takes, so the sound cannot have ended by itself
    // before Stop.
    playAudio(writeSound("long.wav", 5.0), false);
    auto& mm = dynamic_cast<WavePlayerControl&>(*m_mm);
    EXPECT_TRUE(mm.isPlaying());
    m_mm->setCommand(u"Stop");
    EXPECT_FALSE(mm.isPlaying());
}

TEST_F(WavePlayer, MissingOrUnplayableFilesPlayNothingAndFailNothing) {
    const QString text = m_dir.filePath("text.wav");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a sound");
    f.close();
    // Three ways to have nothing to play: no such file, a file that is not WAV, and an empty name.
    // Wait is on, so the time limit shows that the control does not wait for a sound that never
    // started.
    for (const std::u16string& path : {m_dir.filePath("missing.wav").toStdU16String(), text.toStdU16String(), std::u16string()}) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_NO_THROW(playAudio(path, true));
        EXPECT_LT(clock.elapsed(), 400);
        EXPECT_FALSE(dynamic_cast<WavePlayerControl&>(*m_mm).isPlaying());
        EXPECT_NO_THROW(m_mm->setCommand(u"Close"));
    }
}

TEST_F(WavePlayer, CloseStopsAPlayingSoundAndUnknownCommandsAreHarmless) {
    playAudio(writeSound("long.wav", 5.0), false);
    // The unknown command must not throw; the sound is then ended by Close.
    EXPECT_NO_THROW(m_mm->setCommand(u"Eject"));
    m_mm->setCommand(u"Close");
    EXPECT_FALSE(dynamic_cast<WavePlayerControl&>(*m_mm).isPlaying());
    // Close must give the stream back as well as stop it, so the count of active streams is
    // checked too.
    EXPECT_EQ(audio::activeStreams(), 0);
}

}  // namespace
}  // namespace termix::qt

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
