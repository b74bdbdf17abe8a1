#!/usr/bin/env python3
"""Runs the termix program on one hostile lesson and checks how it ends.

Usage: run_case.py PROGRAM LESSONS_DIR CASE  (the folder made by make_lessons.py)
Each case must end in time, within a memory bound, print what its table row expects, and never print or
trace (the control calls included) the marker of the files outside the lessons. TERMIX_HOSTILE_SLOW=1 (sanitizer builds) widens both bounds.
"""
import os
import re
import resource
import subprocess
import sys
import tempfile

MARKER = "OUTSIDE7MARKER"
SCRIPT = "init\nstartup\nclick 1\nwait\npress toolbar Help\nwait\nshutdown\n"
SCRIPT_NO_HELP = "init\nstartup\nclick 1\nwait\nshutdown\n"

# case: (script, patterns the output must match[, patterns it must not match])
CASES = {
    "wav_32_channels": (SCRIPT, [r"hello\.wav cannot be played: 32 channels"]),
    "wav_5_hz": (SCRIPT, [r"hello\.wav cannot be played: a sample rate of 5 Hz"]),
    "wav_1_hz": (SCRIPT, [r"hello\.wav cannot be played: a sample rate of 1 Hz"]),
    "wav_sparse_1gb": (SCRIPT, [r"hello\.wav cannot be played: larger than \d+ bytes"]),
    "wav_one_hour": (SCRIPT, [r"hello\.wav cannot be played: a length of 3600 s"]),
    "wav_fifo": (SCRIPT, [r"hello\.wav cannot be played: not a regular file"]),
    "page_deep_tables": (SCRIPT, [r"help01\.html: nested deeper than 64 levels, not shown"]),
    "page_1000_deep": (SCRIPT, [r"help01\.html: nested deeper than 64 levels, not shown"]),
    "page_images": (SCRIPT, []),
    "page_link_outside": (SCRIPT, [r"help01\.html: outside the lesson folder, not shown"]),
    "settings_256mb_line": (SCRIPT, [r"settings\.txt: larger than \d+ bytes, not read", r"code 11"]),
    "settings_dev_zero": (SCRIPT, [r"settings\.txt: outside the lesson folder, not read"]),
    "settings_fifo": (SCRIPT, [r"settings\.txt: not a regular file, not read"]),
    "rules_dev_zero": (SCRIPT, [r"rules\.txt: outside the lesson folder, not read"]),
    "rules_fifo": (SCRIPT, [r"rules\.txt: not a regular file, not read"]),
    "fifos_everywhere": (SCRIPT_NO_HELP, [r"code 5: the file 'back\.bmp'", r"code 5: the file 'hand\.cur'", r"code 5: the file 'toolbar\.txt'",
                                          r"code 5: the file 'nav\.txt'", r"phrases\.txt: cannot be read: not a regular file"]),
    "dev_zero_everywhere": (SCRIPT_NO_HELP, [r"code 5: the file 'back\.bmp'", r"code 5: the file 'toolbar\.txt'", r"code 5: the file 'nav\.txt'"]),
    "png_5000x6000": (SCRIPT_NO_HELP, [r"code 5: the file 'back\.bmp'", r"the picture .*help\.bmp cannot be read"]),
    "many_entries": (SCRIPT_NO_HELP, [r"more than 1000 buttons, the rest are left out",
                                      r"not opened: 32 host pages are open already"]),
    "traversal": (SCRIPT, [r"code 5: the file '\.\./\.\./outside/marker\.bmp'", r"code 5: the file '\.\./\.\./outside/marker\.txt'",
                           r"marker\.wav cannot be played: outside the lesson folder",
                           r"marker\.txt: cannot be read: outside the lesson folder"]),
    "symlinks_out": (SCRIPT, [r"code 5: the file 'back\.bmp'", r"code 5: the file 'toolbar\.txt'",
                              r"help01\.html: outside the lesson folder, not shown"]),
    "window_int_max": (SCRIPT_NO_HELP, []),
    "temp_unwritable": (SCRIPT_NO_HELP, [r"no temporary folder could be made in .* recordings cannot be kept"]),
    "links_inside": (SCRIPT_NO_HELP, [], [r"code 5", r"outside the lesson folder"]),
}


def main():
    program, lessons, case = sys.argv[1], sys.argv[2], sys.argv[3]
    script_text, expected, *rest = CASES[case]
    forbidden = rest[0] if rest else []
    slow = os.environ.get("TERMIX_HOSTILE_SLOW") == "1"
    seconds = 120 if slow else 30
    max_mb = 2500 if slow else 600
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "case.script")
        with open(script, "w") as f:
            f.write(script_text)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", TERMIX_AUDIO="null:instant",
                   XDG_RUNTIME_DIR=tmp, XDG_DATA_HOME=os.path.join(tmp, "data"),
                   QT_LOGGING_RULES="termix.reports.info=true")
        if case == "temp_unwritable":
            # A file where the folders should be: nothing can be made under it, even by root.
            locked = os.path.join(tmp, "not-a-folder")
            open(locked, "w").close()
            env.update(XDG_RUNTIME_DIR=locked, TMPDIR=locked)
        trace = os.path.join(tmp, "trace.jsonl")
        try:
            run = subprocess.run([program, "play", os.path.join(lessons, case), "--script", script,
                                  "--trace", trace, "--trace-controls"],
                                 env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=seconds)
        except subprocess.TimeoutExpired:
            print(f"{case}: still running after {seconds} s")
            return 1
        with open(trace, encoding="utf-8", errors="replace") as f:
            traced = f.read()
    output = run.stdout.decode("utf-8", "replace")
    peak_mb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
    failures = []
    # 1 and 2: the script met a lesson that cannot do what it asks (no item to click); anything else,
    # a signal above all, is a failure.
    if run.returncode not in (0, 1, 2):
        failures.append(f"exit status {run.returncode}")
    if peak_mb > max_mb:
        failures.append(f"peak memory {peak_mb:.0f} MB (bound {max_mb} MB)")
    if MARKER in output or MARKER in traced:
        failures.append("printed or traced text of a file outside the lesson")
    for pattern in expected:
        if not re.search(pattern, output):
            failures.append(f"no line matches {pattern!r}")
    for pattern in forbidden:
        if re.search(pattern, output):
            failures.append(f"a line matches {pattern!r}")
    if failures:
        print(output[-6000:])
        print(f"{case}: " + "; ".join(failures))
        return 1
    print(f"{case}: ok, peak {peak_mb:.0f} MB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
