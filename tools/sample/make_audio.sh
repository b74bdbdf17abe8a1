#!/usr/bin/env bash
# Speaks the sample lesson's items and feedback sounds with espeak-ng: 16 kHz mono 16-bit WAV files.
# The files are committed with the lesson; run this only after changing a text below.
set -euo pipefail
lesson=${1:-$(cd "$(dirname "$0")/../.." && pwd)/lessons/sample}
out="$lesson/audio"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

speak() {  # speak FILE TEXT: one item recording, British English, a little slower than usual
  espeak-ng -v en-gb -s 140 -w "$tmp/raw.wav" "$2"
  sox "$tmp/raw.wav" -r 16000 -c 1 -b 16 "$out/$1" norm -3
}

speak hello.wav "Hello!"
speak morning.wav "Good morning!"
speak howareyou.wav "How are you?"
speak fine.wav "I'm fine, thanks."
speak meet.wav "Nice to meet you."
speak thanks.wav "Thank you very much!"
speak welcome.wav "You're welcome."
speak excuse.wav "Excuse me, where is the station?"
speak left.wav "Turn left at the corner."
speak straight.wav "Go straight ahead."
speak howmuch.wav "How much is this?"
speak card.wav "Can I pay by card?"
speak coffee.wav "I'd like a coffee, please."
speak sorry.wav "Sorry, I don't understand."
speak goodbye.wav "Goodbye! See you tomorrow."

# Feedback sounds: a rising two-note chime for right, a low buzz for wrong.
sox -n -r 16000 -c 1 -b 16 "$out/right.wav" synth 0.12 sine 660 synth 0.18 sine 880 : \
  synth 0.2 sine 990 fade 0 0.2 0.1 gain -6 2>/dev/null || \
  sox -n -r 16000 -c 1 -b 16 "$out/right.wav" synth 0.3 sine 880 fade 0 0.3 0.1 gain -6
sox -n -r 16000 -c 1 -b 16 "$out/wrong.wav" synth 0.35 square 160 fade 0 0.35 0.1 gain -12
