#!/usr/bin/env python3
"""Gathers the soak runs' results (run.json, check.json, valgrind log) into one JSON object.

    tests/soak/summarise.py SOAK_DIR NAME...
"""
import json
import os
import re
import sys


def rss_at(samples, actions):
    """The resident size (KiB) of the last sample taken with at most that many actions done."""
    best = None
    for _, done, kib in samples:
        if done <= actions:
            best = kib
    return best


def leak_figures(log):
    figures = {}
    with open(log, errors="replace") as f:
        text = f.read()
    for kind in ("definitely lost", "indirectly lost", "possibly lost", "still reachable", "suppressed"):
        m = re.search(kind + r": ([\d,]+) bytes in ([\d,]+) blocks", text)
        if m:
            figures[kind.replace(" ", "_")] = {"bytes": int(m.group(1).replace(",", "")),
                                               "blocks": int(m.group(2).replace(",", ""))}
    m = re.search(r"ERROR SUMMARY: ([\d,]+) errors", text)
    if m:
        figures["errors"] = int(m.group(1).replace(",", ""))
    return figures


def main():
    out_dir, names = sys.argv[1], sys.argv[2:]
    summary = {}
    for name in names:
        d = os.path.join(out_dir, name)
        with open(os.path.join(d, "run.json")) as f:
            run = json.load(f)
        with open(os.path.join(d, "check.json")) as f:
            check = json.load(f)
        samples = run["samples"]
        actions = check["actions"]
        entry = {"actions": actions, "exit_code": run["exit_code"], "seconds": run["seconds"],
                 "peak_rss_kib": run["peak_rss_kib"], "trace_lines": check["trace_lines"],
                 "actions_writing_enabled": check["actions_writing_enabled"],
                 "left_disabled": check["left_disabled"], "failures": check["failures"]}
        # The resident size along the run, at a tenth of the actions each.
        entry["rss_kib_by_actions"] = {str(actions * k // 10): rss_at(samples, actions * k // 10) for k in range(1, 11)}
        log = os.path.join(d, "valgrind.log")
        if os.path.exists(log):
            entry["valgrind"] = leak_figures(log)
        summary[name] = entry
    print(json.dumps(summary, indent=1))


if __name__ == "__main__":
    main()
