// The process-wide count of running playbacks and captures.
#pragma once

namespace termix::audio {

void streamStarted();
void streamEnded();
void playbackStarted();
void playbackEnded();

}  // namespace termix::audio
