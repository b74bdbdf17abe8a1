#!/usr/bin/env python3
"""Runs one soak script through `termix play`, sampling the resident size, and writes a JSON result.

    tests/soak/run_soak.py TERMIX LESSON SCRIPT TRACE RESULT.json [-- WRAPPER...]

The resident size (VmRSS of /proc/PID/status) is sampled every 0.25 s, the peak comes from the
kernel (ru_maxrss of the finished child), the action count at each sample from the trace's markers
so far. With a wrapper (valgrind ...) the samples are those of the wrapper's process.
"""
import json
import os
import re
import resource
import subprocess
import sys
import threading
import time


def rss_kib(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def actions_so_far(trace, state):
    """Counts markers appended to the trace since the last call (reads only the new part)."""
    try:
        with open(trace, "rb") as f:
            f.seek(state["offset"])
            chunk = f.read()
    except OSError:
        return state["count"]
    end = chunk.rfind(b"\n") + 1
    state["offset"] += end
    state["count"] += len(re.findall(rb'"name":"soak-\d+"', chunk[:end]))
    return state["count"]


def main():
    args = sys.argv[1:]
    wrapper = []
    if "--" in args:
        wrapper = args[args.index("--") + 1:]
        args = args[:args.index("--")]
    termix, lesson, script, trace, result = args
    env = dict(os.environ)
    env.setdefault("TERMIX_AUDIO", "null:instant")
    cmd = wrapper + [termix, "play", lesson, "--script", script, "--trace", trace, "--trace-controls"]
    start = time.monotonic()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    samples = []
    state = {"offset": 0, "count": 0}
    stderr_chunks = []
    # stderr is drained by a thread so that a chatty run cannot block on a full pipe.
    t = threading.Thread(target=lambda: stderr_chunks.append(proc.stderr.read()), daemon=True)
    t.start()
    while proc.poll() is None:
        kib = rss_kib(proc.pid)
        if kib is not None:
            # Each marker line appears twice (the control's read and the host's answer).
            samples.append([round(time.monotonic() - start, 2), actions_so_far(trace, state) // 2, kib])
        time.sleep(0.25)
    t.join()
    seconds = time.monotonic() - start
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    out = {"command": cmd, "exit_code": proc.returncode, "seconds": round(seconds, 1),
           "peak_rss_kib": peak, "samples": samples,
           "stderr_tail": stderr_chunks[0].decode("utf-8", "replace")[-4000:] if stderr_chunks else ""}
    with open(result, "w") as f:
        json.dump(out, f)
    print(json.dumps({k: out[k] for k in ("exit_code", "seconds", "peak_rss_kib")}))
    sys.exit(0 if proc.returncode == 0 else 1)


if __name__ == "__main__":
    main()
