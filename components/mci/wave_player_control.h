// WavePlayerControl: plays one wave file through the audio device layer, blocking while Wait is set.
#pragma once

#include <optional>

#include "audio/audio_device.h"
#include "controls/mm_control.h"

namespace termix::qt {

class WavePlayerControl : public IMMControl {
public:
    WavePlayerControl() = default;

    // An invisible control: the placement is kept but nothing is drawn; it has no window.
    float Left() const override { return m_left; }
    void setLeft(float v) override { m_left = v; }
    float Top() const override { return m_top; }
    void setTop(float v) override { m_top = v; }
    float Width() const override { return m_width; }
    void setWidth(float v) override { m_width = v; }
    float Height() const override { return m_height; }
    void setHeight(float v) override { m_height = v; }
    bool Visible() const override { return false; }
    void setVisible(bool) override {}
    void ZOrder(int16_t) override {}
    HWND hWnd() const override { return 0; }

    void setDeviceType(const std::u16string& type) override { m_deviceType = type; }
    void setFileName(const std::u16string& path) override { m_fileName = path; }
    void setWait(bool wait) override { m_wait = wait; }
    void setCommand(const std::u16string& command) override;

    bool isPlaying() const { return m_player.isPlaying(); }

private:
    void open();
    void play();
    void close();

    float m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    std::u16string m_deviceType;
    std::u16string m_fileName;
    bool m_wait = false;
    bool m_open = false;
    std::optional<audio::Pcm> m_sound;  // the opened file, when it could be read
    audio::Player m_player;
};

}  // namespace termix::qt
