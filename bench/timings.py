#!/usr/bin/env python3
"""Whole-process timings of termix: `check` runs, start-up to the shown window, peak resident size, idle CPU.

    bench/timings.py check TERMIX SAMPLE BIG_LESSON OUT.json [RUNS]
    bench/timings.py window TERMIX SAMPLE OUT.json [RUNS]      (needs a display: run under xvfb-run)

`check` uses hyperfine when it is installed, else a timing loop here. `window` starts
`termix run SAMPLE --screenshot FILE --quit` under /usr/bin/time -v: the time from just before
the start to the screenshot file's modification time is the start-up to the screenshot (the host
takes it once the lesson is shown and at least 1.5 s after opening it), the peak resident size is
time's. The time to the first `Show` of the tool comes from `termix play` with init, startup, show. Then
it starts the window without --quit, waits until it is shown, and reads the CPU time and context
switches of all its threads from /proc over 10 s of idleness.
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time



def loop_time(cmd, env, runs):
    times = []
    for _ in range(2):
        subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(runs):
        t = time.perf_counter()
        rc = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
        times.append((time.perf_counter() - t) * 1000)
        if rc != 0:
            raise SystemExit("%s exited with %d" % (" ".join(cmd), rc))
    return {"tool": "loop", "runs": runs, "mean_ms": statistics.mean(times), "median_ms": statistics.median(times),
            "min_ms": min(times), "max_ms": max(times), "stddev_ms": statistics.pstdev(times)}


def hyperfine_time(cmd, env, runs):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run(["hyperfine", "-N", "--warmup", "2", "--runs", str(runs), "--export-json", out.name,
                        "--style", "none", " ".join(cmd)], env=env, check=True, stdout=subprocess.DEVNULL)
        r = json.load(open(out.name))["results"][0]
    ms = [t * 1000 for t in r["times"]]
    if any(c != 0 for c in r.get("exit_codes", [])):
        raise SystemExit("%s failed" % " ".join(cmd))
    return {"tool": "hyperfine", "runs": runs, "mean_ms": r["mean"] * 1000, "median_ms": r["median"] * 1000,
            "min_ms": min(ms), "max_ms": max(ms), "stddev_ms": r["stddev"] * 1000,
            "user_ms": r["user"] * 1000, "system_ms": r["system"] * 1000}


def first_show_once(termix, lesson, script):
    """Milliseconds from just before the start to the trace line of Show, and to the process end."""
    t0 = time.perf_counter()
    p = subprocess.Popen([termix, "play", lesson, "--script", script, "--trace", "-"], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL)
    shown = None
    for line in p.stdout:
        if shown is None and b'"host":"Show"' in line:
            shown = (time.perf_counter() - t0) * 1000
    p.wait()
    return shown, (time.perf_counter() - t0) * 1000


def first_show(termix, lesson, runs):
    script = os.path.join(tempfile.mkdtemp(), "show.script")
    with open(script, "w") as f:
        f.write("init\nstartup\nshow\nshutdown\n")
    first_show_once(termix, lesson, script)
    r = [first_show_once(termix, lesson, script) for _ in range(runs)]
    return {"runs": runs, "show_ms_median": statistics.median(x[0] for x in r),
            "show_ms_min": min(x[0] for x in r), "exit_ms_median": statistics.median(x[1] for x in r)}


def check_mode(termix, sample, big, out, runs):
    timer = hyperfine_time if shutil.which("hyperfine") else loop_time
    env = dict(os.environ)
    results = {
        "check_sample": timer([termix, "check", sample], env, runs),
        "check_big": timer([termix, "check", big], env, runs),
        "version": timer([termix, "--version"], env, runs),
        "first_show_sample": first_show(termix, sample, runs),
        "first_show_big": first_show(termix, big, runs),
    }
    json.dump(results, open(out, "w"), indent=1)


def start_once(termix, lesson, env, shot):
    if os.path.exists(shot):
        os.remove(shot)
    t0 = time.time_ns()
    p = subprocess.run(["/usr/bin/time", "-v", termix, "run", lesson, "--screenshot", shot, "--quit"], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    wall = (time.time_ns() - t0) / 1e6
    if p.returncode != 0 or not os.path.exists(shot):
        raise SystemExit("termix run failed: %s" % p.stderr[-2000:])
    shown = (os.stat(shot).st_mtime_ns - t0) / 1e6
    rss = next(int(l.split(":")[1]) for l in p.stderr.splitlines() if "Maximum resident set size" in l)
    return shown, wall, rss


def thread_counters(pid):
    ticks = switches = 0
    for tid in os.listdir("/proc/%d/task" % pid):
        with open("/proc/%d/task/%s/stat" % (pid, tid)) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        ticks += int(fields[11]) + int(fields[12])  # utime, stime
        with open("/proc/%d/task/%s/status" % (pid, tid)) as f:
            for line in f:
                if "ctxt_switches" in line:
                    switches += int(line.split()[1])
    return ticks, switches


def idle(termix, lesson, env, shot, seconds=10):
    if os.path.exists(shot):
        os.remove(shot)
    p = subprocess.Popen([termix, "run", lesson, "--screenshot", shot], env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 30
        while not os.path.exists(shot):
            if time.monotonic() > deadline or p.poll() is not None:
                raise SystemExit("the window was not shown")
            time.sleep(0.05)
        time.sleep(1.0)  # the screenshot write and the first paints settle
        t1, s1 = thread_counters(p.pid)
        time.sleep(seconds)
        t2, s2 = thread_counters(p.pid)
        with open("/proc/%d/status" % p.pid) as f:
            rss = next(int(l.split()[1]) for l in f if l.startswith("VmRSS:"))
        threads = len(os.listdir("/proc/%d/task" % p.pid))
    finally:
        p.terminate()
        p.wait()
    hz = os.sysconf("SC_CLK_TCK")
    return {"seconds": seconds, "cpu_ms": (t2 - t1) * 1000 / hz, "tick_ms": 1000 / hz,
            "context_switches": s2 - s1, "threads": threads, "rss_kib": rss}


def window_mode(termix, sample, out, runs):
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    shot = os.path.join(tempfile.mkdtemp(), "shot.png")
    results = {}
    for name, e in (("sample", env),):
        start_once(termix, sample, e, shot)  # warm the file cache
        runs_ = [start_once(termix, sample, e, shot) for _ in range(runs)]
        results[name] = {"runs": runs,
                         "shown_ms_median": statistics.median(r[0] for r in runs_),
                         "shown_ms_min": min(r[0] for r in runs_), "shown_ms_max": max(r[0] for r in runs_),
                         "wall_ms_median": statistics.median(r[1] for r in runs_),
                         "peak_rss_kib_max": max(r[2] for r in runs_),
                         "peak_rss_kib_median": statistics.median(r[2] for r in runs_)}
    results["idle"] = idle(termix, sample, env, shot)
    json.dump(results, open(out, "w"), indent=1)


def main():
    a = sys.argv[1:]
    if a and a[0] == "check" and len(a) >= 5:
        check_mode(a[1], a[2], a[3], a[4], int(a[5]) if len(a) > 5 else 20)
    elif a and a[0] == "window" and len(a) >= 4:
        window_mode(a[1], a[2], a[3], int(a[4]) if len(a) > 4 else 7)
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main()
