#!/usr/bin/env python3
"""Writes a 2,000-item lesson (the sample's settings and folders, a new rules.txt) for the whole-process timings.

    bench/make_big_lesson.py SAMPLE_LESSON OUT_DIR [ITEMS]

Each item's list text is 12 characters, so with its line break the list text ends near 32,000 of
the 32,767 characters a list may hold. Audio files and phrases cycle through the sample's, so the
lesson is clean: `termix check` on it reports nothing.
"""
import os
import shutil
import sys

PHRASES = [
    ("hello.wav", "hello"), ("morning.wav", "good morning"), ("howareyou.wav", "how are you"),
    ("fine.wav", "i'm fine thanks"), ("meet.wav", "nice to meet you"), ("thanks.wav", "thank you very much"),
    ("welcome.wav", "you're welcome"), ("excuse.wav", "excuse me where is the station"),
    ("left.wav", "turn left at the corner"), ("straight.wav", "go straight ahead"),
]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sample, out = sys.argv[1], sys.argv[2]
    items = int(sys.argv[3]) if len(sys.argv) > 3 else 2000
    if os.path.isdir(out):
        shutil.rmtree(out)
    shutil.copytree(sample, out, ignore=shutil.ignore_patterns("rules.txt"))
    lines = []
    for k in range(items):
        audio, phrase = PHRASES[k % len(PHRASES)]
        word = "w%04d" % k
        lines.append("text %s ab, cd%s" % (word, "[CT1]" if k % 500 == 0 else ""))
        lines.append("audio " + audio)
        lines.append("srstring " + phrase)
        lines.append("trans m%04d \u00fcbersetzt" % k)
        lines.append("example The {%s} means \u00e9t\u00e9 \u2014 \u043b\u0435\u0442\u043e, \u590f." % word)
        if k % 3 == 0:
            lines.append("example A second {%s} example." % word)
    with open(os.path.join(out, "rules.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
