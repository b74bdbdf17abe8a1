// WavePlayerControl: the commands of the wave player on the audio device layer.
#include "mci/wave_player_control.h"

#include <QDebug>
#include <QFile>
#include <QString>

#include "mci/create_mm_control.h"
#include "platform/place_control.h"
#include "platform/qt_bridge.h"

namespace termix::qt {

namespace {

bool isWaveDevice(const std::u16string& type) {
    const QString t = toQString(type).trimmed();
    return t.isEmpty() || t.compare(u"waveaudio", Qt::CaseInsensitive) == 0;
}

}  // namespace

void WavePlayerControl::setCommand(const std::u16string& command) {
    const QString c = toQString(command).trimmed().toLower();
    if (c == u"open")
        open();
    else if (c == u"play")
        play();
    else if (c == u"stop")
        m_player.stop();
    else if (c == u"close")
        close();
    else
        qDebug("termix wave player: the command %s is not supported", qUtf8Printable(c));
}

// Reads the file now, so that Play starts at once; a file that cannot be read plays nothing.
void WavePlayerControl::open() {
    close();
    m_open = true;
    if (!isWaveDevice(m_deviceType)) {
        qDebug("termix wave player: device type %s is not waveaudio", qUtf8Printable(toQString(m_deviceType)));
        return;
    }
    const std::string path = QFile::encodeName(toQString(m_fileName)).toStdString();
    std::string why;
    m_sound = audio::readLessonSound(path, &why);
    if (!m_sound) qWarning("termix wave player: %s cannot be played: %s", path.c_str(), why.c_str());
}

void WavePlayerControl::play() {
    if (!m_open) open();
    if (!m_sound) return;
    m_player.play(*m_sound);
    if (m_wait) m_player.waitUntilFinished();
}

void WavePlayerControl::close() {
    m_player.stop();
    m_sound.reset();
    m_open = false;
}

std::unique_ptr<IMMControl> createMMControl(QWidget*, const std::u16string&, const Place& place) {
    // No window: the control lives as long as its owner, not as a child of the form's widget.
    auto control = std::make_unique<WavePlayerControl>();
    placeControl(*control, place);
    return control;
}

}  // namespace termix::qt
