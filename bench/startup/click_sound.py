#!/usr/bin/env python3
"""A learner's click on a phrase of the sample lesson -> its first sample at the sink, beside paplay.

    bench/startup/pulse_server.sh xvfb-run -a -s "-screen 0 1280x1024x24" \\
        python3 bench/startup/click_sound.py TERMIX LESSON OUT.json [TRIALS]

termix runs the lesson on the private server's sink; xdotool clicks "Good morning" in the list, and
the sink's monitor is read with parec. Each figure is the time from just before the click (or the
spawn of `paplay` on the phrase's file) to the first loud sample read, less the samples that
followed it in the same read and less where that sample lies in the file: the time to the file's
first sample at the sink. Both include starting a process (xdotool or paplay) and the monitor's latency.
"""
import json
import os
import statistics
import struct
import subprocess
import sys
import threading
import time
import wave

RATE = 16000
LOUD = 3000


class Monitor:
    def __init__(self):
        self.p = subprocess.Popen(["parec", "-d", "tsink.monitor", "--raw", "--format=s16le", "--rate=%d" % RATE,
                                   "--channels=1", "--latency-msec=1"], stdout=subprocess.PIPE)
        self.armed = False
        self.heard = None
        self.last_loud = 0.0
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        fd = self.p.stdout.fileno()
        while True:
            data = os.read(fd, 320)
            at = time.perf_counter()
            if not data:
                return
            samples = struct.unpack("<%dh" % (len(data) // 2), data[: len(data) // 2 * 2])
            loud = [i for i, s in enumerate(samples) if abs(s) > LOUD]
            if loud:
                self.last_loud = at
                if self.armed:
                    self.heard = at - (len(samples) - loud[0]) / RATE
                    self.armed = False

    def arm(self):
        self.heard = None
        self.armed = True

    def wait(self, t0, timeout=3.0):
        deadline = time.perf_counter() + timeout
        while self.armed and time.perf_counter() < deadline:
            time.sleep(0.0005)
        return None if self.heard is None else (self.heard - t0) * 1000

    def quiet(self, ms=300, timeout=5.0):
        deadline = time.perf_counter() + timeout
        while time.perf_counter() - self.last_loud < ms / 1000 and time.perf_counter() < deadline:
            time.sleep(0.01)

    def stop(self):
        self.p.terminate()
        self.p.wait()


def lead_ms(path):
    """Where the first loud sample lies in the file."""
    w = wave.open(path)
    frames = w.readframes(w.getnframes())
    samples = struct.unpack("<%dh" % (len(frames) // 2), frames)
    first = next(i for i, s in enumerate(samples) if abs(s) > LOUD)
    return first / w.getnchannels() / w.getframerate() * 1000


def window_of(pid, timeout=15):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], capture_output=True, text=True)
        if r.stdout.split():
            return r.stdout.split()[0]
        time.sleep(0.1)
    raise SystemExit("no window for process %d" % pid)


def main():
    if len(sys.argv) < 4:
        raise SystemExit(__doc__)
    termix, lesson, out = sys.argv[1:4]
    trials = int(sys.argv[4]) if len(sys.argv) > 4 else 20
    wav = os.path.join(lesson, "audio", "morning.wav")
    lead = lead_ms(wav)
    monitor = Monitor()
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    env.pop("TERMIX_AUDIO", None)
    p = subprocess.Popen([termix, "run", lesson], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        win = window_of(p.pid)
        time.sleep(2.5)  # the first item's sound at start-up
        monitor.quiet()
        # "Good morning", the second phrase of the list, in the host's window.
        subprocess.run(["xdotool", "mousemove", "--window", win, "150", "134"], check=True)
        time.sleep(0.3)
        clicks, plays = [], []
        for _ in range(trials):
            monitor.quiet()
            monitor.arm()
            t0 = time.perf_counter()
            subprocess.run(["xdotool", "click", "1"], check=True)
            ms = monitor.wait(t0)
            if ms is not None:
                clicks.append(ms - lead)
            monitor.quiet()
            monitor.arm()
            t0 = time.perf_counter()
            player = subprocess.Popen(["paplay", wav])
            ms = monitor.wait(t0)
            player.wait()
            if ms is not None:
                plays.append(ms - lead)
    finally:
        p.terminate()
        p.wait()
        monitor.stop()
    if not clicks or not plays:
        raise SystemExit("no sound reached the sink (clicks heard: %d, paplay heard: %d)" % (len(clicks), len(plays)))
    json.dump({"trials": trials, "heard_clicks": len(clicks), "heard_paplay": len(plays), "file_lead_ms": lead,
               "click_ms_median": statistics.median(clicks), "paplay_ms_median": statistics.median(plays),
               "click_ms": clicks, "paplay_ms": plays}, open(out, "w"), indent=1)


if __name__ == "__main__":
    main()
