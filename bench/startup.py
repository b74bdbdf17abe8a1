#!/usr/bin/env python3
"""Whole-process figures of termix beside plain Qt references, in interleaved runs.

    bench/startup.py BUILD SAMPLE BIG ONE OUT.json [RUNS]     (needs a display: run under xvfb-run)

BUILD holds apps/termix/termix and bench/startup/reference_qt; BIG and ONE are lessons of 2,000
and 1 item (bench/make_big_lesson.py). Every figure alternates termix and its reference run by
run, so both see the same machine load. The host plays the first item with TERMIX_AUDIO=null:instant:
Startup waits for that sound (about a second on a real device); the window is painted during the wait,
but `--quit` could only end after it.
  first frame   `termix run SAMPLE --quit` (quits after the tool's first frame) against
                `reference_qt window` (a main window that quits after its first frame): wall time
                and peak resident size (wait4's ru_maxrss)
  check         `termix check` of SAMPLE, BIG, ONE (offscreen) against `reference_qt label`
  pointer       CPU time of all threads (/proc/PID/task/*/schedstat) per pointer move over the
                list, xdotool moves 3 ms apart, against `reference_qt links` (a QLabel of 16 links)
  screenshot    `termix run SAMPLE --screenshot F --quit`: wall and CPU time
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(cmd, env):
    """Wall ms, peak resident KiB, CPU ms (user + system) of one run."""
    t = time.perf_counter()
    p = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(p.pid, 0)
    wall = (time.perf_counter() - t) * 1000
    p.returncode = os.waitstatus_to_exitcode(status)
    if p.returncode != 0:
        raise SystemExit("%s exited with %d" % (" ".join(cmd), p.returncode))
    return wall, usage.ru_maxrss, (usage.ru_utime + usage.ru_stime) * 1000


def summary(values):
    return {"median": statistics.median(values), "min": min(values), "max": max(values), "runs": len(values)}


def interleaved(commands, env, runs):
    """{name: {"wall": summary, "rss_kib": summary, "cpu": summary}} over runs alternating the commands."""
    for cmd in commands.values():  # warm the file cache
        run_once(cmd, env)
    got = {name: [] for name in commands}
    for _ in range(runs):
        for name, cmd in commands.items():
            got[name].append(run_once(cmd, env))
    return {name: {"wall_ms": summary([r[0] for r in rs]), "rss_kib": summary([r[1] for r in rs]),
                   "cpu_ms": summary([r[2] for r in rs])} for name, rs in got.items()}


def cpu_ns(pid):
    total = 0
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, tid)) as f:
                total += int(f.read().split()[0])
        except OSError:
            pass  # a thread that ended
    return total


def window_of(pid, timeout=15):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], capture_output=True, text=True)
        ids = r.stdout.split()
        if ids:
            return ids[0]
        time.sleep(0.1)
    raise SystemExit("no window for process %d" % pid)


def pointer_cpu(cmd, env, path, settle=2.0):
    """CPU µs per move of the path (window-relative points) over a started program's window."""
    p = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        win = window_of(p.pid)
        time.sleep(settle)  # first paints, the model load, the first item
        moves = ["xdotool", "mousemove", "--window", win, str(path[0][0]), str(path[0][1])]
        subprocess.run(moves, check=True)
        time.sleep(0.3)
        args = ["xdotool"]
        for x, y in path:
            args += ["mousemove", "--window", win, str(x), str(y), "sleep", "0.003"]
        before = cpu_ns(p.pid)
        subprocess.run(args, check=True)
        time.sleep(0.3)
        after = cpu_ns(p.pid)
    finally:
        p.terminate()
        p.wait()
    return (after - before) / 1000 / len(path)


def list_path(x0, x1, ys, repeats):
    """Back and forth along lines of the list a pixel at a time, changing line every 40 px."""
    path = []
    for r in range(repeats):
        xs = range(x0, x1) if r % 2 == 0 else range(x1 - 1, x0 - 1, -1)
        for x in xs:
            path.append((x, ys[(x // 40) % len(ys)]))
    return path


def main():
    a = sys.argv[1:]
    if len(a) < 5:
        raise SystemExit(__doc__)
    build, sample, big, one, out = a[:5]
    runs = int(a[5]) if len(a) > 5 else 15
    termix = os.path.join(build, "apps/termix/termix")
    reference = os.path.join(build, "bench/startup/reference_qt")
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    env["TERMIX_AUDIO"] = "null:instant"  # Startup waits for the first item's sound (see above)
    env["XDG_CONFIG_HOME"] = tempfile.mkdtemp()  # the recent-lessons list of the bench only
    offscreen = dict(env, QT_QPA_PLATFORM="offscreen", TERMIX_AUDIO="null:instant")
    results = {}
    results["first_frame"] = interleaved({"termix": [termix, "run", sample, "--quit"],
                                          "reference": [reference, "window"]}, env, runs)
    results["check"] = interleaved({"sample": [termix, "check", sample], "big": [termix, "check", big],
                                    "one": [termix, "check", one], "reference": [reference, "label"]},
                                   offscreen, runs)
    # The list of the sample lesson lies at about (95..410, 85..330) of the host's window; the
    # reference's 16 links fill its own window from the top.
    termix_path = list_path(100, 400, [96, 136, 176], 6)
    reference_path = list_path(10, 310, [20, 60, 100], 6)
    termix_moves, reference_moves = [], []
    for _ in range(3):
        termix_moves.append(pointer_cpu([termix, "run", sample], env, termix_path))
        reference_moves.append(pointer_cpu([reference, "links"], env, reference_path, settle=0.5))
    results["pointer"] = {"moves": len(termix_path), "termix_us": summary(termix_moves),
                          "reference_us": summary(reference_moves)}
    shot = os.path.join(tempfile.mkdtemp(), "shot.png")
    results["screenshot"] = interleaved({"termix": [termix, "run", sample, "--screenshot", shot, "--quit"]},
                                        env, max(3, runs // 3))["termix"]
    json.dump(results, open(out, "w"), indent=1)


if __name__ == "__main__":
    main()
