#!/usr/bin/env python3
"""bench/speech/verdict_flips.py on two small score files: flips counted per row, ours and the bare
decoder's apart, a first try (no bare verdict) and a take in one file only left out of the bare count."""
import pathlib
import subprocess
import sys
import tempfile

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "bench" / "speech" / "verdict_flips.py"


def line(row, active, verdict, bare, file):
    # The benchmark's columns: row, kind, condition, split, active, said, verdict, five score
    # columns, the bare verdict, the file.
    return "\t".join([row, "right", "clean", "dev", active, active, verdict, "0.5", "0.9", "0.8", "0~30~40",
                      "w=0.5/10|-~|-~ ", bare, file]) + "\n"


A = [
    line("right clean", "hello", "accepted", "bare accepted", "/s/a.wav"),
    line("right clean", "hello", "accepted", "bare rejected", "/s/b.wav"),
    line("right, first try", "hello", "rejected", "-", "/s/a.wav"),
    line("near miss", "hello", "rejected", "bare accepted", "/s/c.wav"),
    line("near miss", "hello", "rejected", "bare accepted", "/s/only-in-a.wav"),
]
B = [
    line("right clean", "hello", "rejected", "bare accepted", "/s/a.wav"),    # ours flipped
    line("right clean", "hello", "accepted", "bare accepted", "/s/b.wav"),    # bare flipped
    line("right, first try", "hello", "accepted", "-", "/s/a.wav"),           # ours flipped, no bare
    line("near miss", "hello", "rejected", "bare accepted", "/s/c.wav"),      # the same
]


def expect(condition, what, output):
    if not condition:
        print("FAILED:", what)
        print(output)
        sys.exit(1)


with tempfile.TemporaryDirectory() as folder:
    a, b = pathlib.Path(folder, "a.tsv"), pathlib.Path(folder, "b.tsv")
    a.write_text("".join(A))
    b.write_text("".join(B))
    done = subprocess.run([sys.executable, str(SCRIPT), str(a), str(b)], capture_output=True, text=True)
    out = done.stdout
    expect(done.returncode == 0, "runs", done.stderr)
    expect("| right clean | 2 | 1 | 1 of 2 |" in out, "right clean: one flip each", out)
    expect("| right, first try | 1 | 1 | 0 of 0 |" in out, "a first try has no bare verdict", out)
    expect("| near miss | 1 | 0 | 0 of 1 |" in out, "a take in one file only is left out", out)
    expect("| all | 4 | 2 (50.0 %) | 1 of 3 (33.3 %) |" in out, "the totals", out)
    empty = pathlib.Path(folder, "empty.tsv")
    empty.write_text("")
    done = subprocess.run([sys.executable, str(SCRIPT), str(a), str(empty)], capture_output=True, text=True)
    expect(done.returncode != 0 and "share no take" in done.stderr, "no shared take is an error", done.stderr)
print("verdict_flips: ok")
