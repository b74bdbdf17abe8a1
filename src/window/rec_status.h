// RecStatus: the speech panel's two switches (microphone, recognition) as one number, and its moves.
#pragma once

#include <cstdint>

namespace termix::rec {

constexpr int32_t kRecording = 0;        // recording mode, microphone on
constexpr int32_t kRecognising = 1;      // recognition mode, microphone on
constexpr int32_t kRecognitionIdle = 2;  // recognition mode, microphone off
constexpr int32_t kIdle = 3;             // recording mode, microphone off

// The microphone listens in this state (the value is then also the StartRecord mode).
constexpr bool micOn(int32_t status) { return status == kRecording || status == kRecognising; }
// The current item's phrase is active in this state.
constexpr bool recognitionOn(int32_t status) { return status == kRecognising || status == kRecognitionIdle; }

constexpr int32_t afterMicOn(int32_t status) { return status == kRecognitionIdle ? kRecognising : kRecording; }
constexpr int32_t afterMicOff(bool srModeOn) { return srModeOn ? kRecognitionIdle : kIdle; }
constexpr int32_t afterRecognitionOn(bool micSwitchOn) { return micSwitchOn ? kRecognising : kRecognitionIdle; }
constexpr int32_t afterRecognitionOff(bool micSwitchOn) { return micSwitchOn ? kRecording : kIdle; }

}  // namespace termix::rec
