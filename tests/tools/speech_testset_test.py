#!/usr/bin/env python3
"""tools/speech-testset.sh in each of its sets: it runs, and every manifest line names a WAV file
it wrote, of a kind, condition and split the benchmark knows."""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import wave

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "tools" / "speech-testset.sh"
KINDS = {"right", "near", "missing", "foreign", "nonspeech"}
CONDITIONS = {"clean", "lead", "pause", "pink20", "white20", "pink10", "white10", "tel", "reverb", "quiet", "clipped"}

RECORDINGS = pathlib.Path("/usr/share/sounds/alsa")  # the human set's, from alsa-utils
WORDS = pathlib.Path("/usr/share/ktuberling/sounds/en")  # the words set's, from ktuberling-data
if not all(shutil.which(tool) for tool in ("espeak-ng", "flite", "text2wave", "sox", "soxi")) or \
        not (RECORDINGS / "Front_Left.wav").is_file() or not (WORDS / "ball.ogg").is_file():
    print("espeak-ng, flite, festival, sox, alsa-utils' or ktuberling-data's recordings are not installed")
    sys.exit(77)

failures = []
# The fewest files each set has (the human set: 8 recordings in 9 conditions, their near misses and
# words left out; the words set: 72 words in 9 conditions, their look-alikes and other languages).
for flag, fewest in [("", 400), ("--second", 400), ("--third", 400), ("--fourth", 400), ("--rooms", 400),
                     ("--fifth", 400), ("--human", 200), ("--words", 700), ("--sixth", 1000)]:
    with tempfile.TemporaryDirectory() as out:
        args = ["bash", str(SCRIPT)] + ([flag] if flag else []) + [out]
        done = subprocess.run(args, capture_output=True, text=True, env={**os.environ, "TERMIX_JOBS": "4"})
        name = flag or "the first set"
        if done.returncode != 0:
            failures.append(f"{name}: exit {done.returncode}: {done.stderr[-500:]}")
            continue
        lines = pathlib.Path(out, "manifest.tsv").read_text().splitlines()
        if len(lines) < fewest:
            failures.append(f"{name}: only {len(lines)} files")
        for line in lines:
            fields = line.split("\t")
            if len(fields) != 6:
                failures.append(f"{name}: not six fields: {line}")
                break
            kind, _, _, condition, split, path = fields
            if kind not in KINDS or (kind != "nonspeech" and condition not in CONDITIONS) or split not in ("dev", "held"):
                failures.append(f"{name}: unknown kind, condition or split: {line}")
                break
            try:
                with wave.open(path) as w:
                    if (w.getframerate(), w.getnchannels(), w.getsampwidth()) != (16000, 1, 2) or w.getnframes() == 0:
                        failures.append(f"{name}: not 16 kHz mono 16-bit audio: {path}")
                        break
            except (OSError, wave.Error) as e:
                failures.append(f"{name}: {path}: {e}")
                break

for f in failures:
    print("FAILED:", f)
sys.exit(1 if failures else 0)
