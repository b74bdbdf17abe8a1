// The limits on what a lesson may bring: every file a lesson names is read within these.
// Each is listed, with what reaching it gives, in docs/robustness.md.
#pragma once

#include <cstddef>
#include <cstdint>

namespace termix::files {

// Bytes of a text file: settings.txt, rules.txt, panel scripts (toolbar, nav), phrase lists.
constexpr int64_t kMaxTextFileBytes = 8 * 1024 * 1024;
// Bytes of the pronouncing dictionary (dictionary.tsv, the recogniser's dictionaries).
constexpr int64_t kMaxDictionaryBytes = 64 * 1024 * 1024;
// Bytes of a host page (host/<id>.html) and of each picture it shows.
constexpr int64_t kMaxHostPageBytes = 2 * 1024 * 1024;
// Bytes of a picture or cursor file as stored (BMP is not compressed, so this is above the pixel limit).
constexpr int64_t kMaxPictureFileBytes = 64 * 1024 * 1024;
// Bytes of a sound file as stored.
constexpr int64_t kMaxSoundFileBytes = 256 * 1024 * 1024;
// Bytes of a class file of the component library.
constexpr int64_t kMaxClassFileBytes = 64 * 1024;

// Decoded size of one picture: 4096 x 4096 pixels (64 MB as 32-bit pixels).
constexpr int64_t kMaxPicturePixels = int64_t{4096} * 4096;

// Decoded size of a button picture: each button keeps four looks of it.
constexpr int64_t kMaxButtonPixels = int64_t{1024} * 1024;
// Buttons of one panel script; the rest are reported and left out.
constexpr std::size_t kMaxPanelButtons = 1000;

// Sounds: sample rate, channels and length accepted before a sound reaches a device or the resampler.
constexpr int kMinSoundRate = 4000;
constexpr int kMaxSoundRate = 192000;
constexpr int kMaxSoundChannels = 8;
constexpr int kMaxSoundSeconds = 600;
// Samples of one sound (all channels): ten minutes of 48 kHz stereo, 110 MB as 16-bit.
constexpr int64_t kMaxSoundSamples = int64_t{48000} * 2 * kMaxSoundSeconds;

// Host pages: element nesting deeper than this is refused (Qt's text layout recurses per level).
constexpr int kMaxHostPageDepth = 64;

// Host pages open at once: each is a document window, and a lesson can ask for any number.
constexpr int kMaxHostDocuments = 32;

// Characters of a lesson line quoted in a report; the rest is elided.
constexpr int kMaxQuotedChars = 200;

}  // namespace termix::files
