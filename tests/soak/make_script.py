#!/usr/bin/env python3
"""Writes a seeded soak script of N learner actions for `termix play`, and the spoken phrases it says.

    tests/soak/make_script.py OUT_DIR --actions N --links L [--seed S]

Every action starts with a marker read (`toolbar-enabled? soak-K`, a button no panel has, so it
changes nothing and shows in the trace) so that the checker can split the trace into actions.
Actions that end asynchronously (takes, play lists) are followed by `wait`; the others by a
`wait` every 100 actions only, because each wait costs 0.3 s of idle time.
"""
import argparse
import os
import random
import subprocess

PHRASES = ["hello", "good morning", "how are you", "thank you very much", "go straight ahead",
           "the weather is nice"]  # the last one is not in the lesson: a rejected take


def speak(out_dir):
    files = []
    for k, phrase in enumerate(PHRASES):
        raw = os.path.join(out_dir, "raw%d.wav" % k)
        wav = "say%d.wav" % k
        subprocess.run(["espeak-ng", "-w", raw, phrase], check=True)
        subprocess.run(["sox", "-R", raw, "-r", "16000", "-c", "1", "-b", "16", os.path.join(out_dir, wav)], check=True)
        os.remove(raw)
        files.append(wav)
    return files


def actions(rng, links, wavs):
    """Yields (weight, maker) pairs; each maker gives the script lines of one action."""
    def click():
        return ["click %d %d" % (rng.randint(1, links), rng.choice([1, 1, 4]))]

    def play_list():
        return ["press background btnPlayList%d" % rng.randint(1, 3), "wait"]

    def play_and_stop():
        return ["press background btnPlayList%d" % rng.randint(1, 3), "press background btnStopList"]

    def print_list():
        return ["press background btnPrint"]

    def translation():
        return ["press background %s" % rng.choice(["btnTransOn", "btnTransOff"])]

    def switch():
        kind = rng.choice(["practice", "mic", "recognition"])
        return ["%s %s" % (kind, rng.choice(["on", "off"]))]

    def playback():
        return ["playback", "wait"]

    def take():
        lines = ["click %d" % rng.randint(1, links), "practice on"]
        if rng.random() < 0.5:
            lines.append("recognition on")
        lines += ["mic on", "say %s" % rng.choice(wavs), "wait"]
        return lines

    def hover():
        link = rng.randint(1, links)
        return ["enter %d" % link, "leave %d" % link]

    def navigate():
        return ["press nav Next", "show"]

    return [(30, click), (6, play_list), (6, play_and_stop), (2, print_list), (8, translation),
            (16, switch), (3, playback), (2, take), (6, hover), (4, navigate)]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("out_dir")
    p.add_argument("--actions", type=int, default=10000)
    p.add_argument("--links", type=int, required=True)
    p.add_argument("--seed", type=int, default=1)
    a = p.parse_args()
    os.makedirs(a.out_dir, exist_ok=True)
    rng = random.Random(a.seed)
    wavs = speak(a.out_dir)
    table = actions(rng, a.links, wavs)
    weights = [w for w, _ in table]
    makers = [m for _, m in table]
    lines = ["# Soak run: %d actions, seed %d" % (a.actions, a.seed), "init", "startup", "show"]
    for k in range(1, a.actions + 1):
        lines.append("toolbar-enabled? soak-%d" % k)
        body = rng.choices(makers, weights)[0]()
        lines += body
        if k % 100 == 0 and body[-1] != "wait":
            lines.append("wait")
    lines += ["wait", "toolbar-enabled? soak-end", "shutdown"]
    with open(os.path.join(a.out_dir, "soak.script"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
