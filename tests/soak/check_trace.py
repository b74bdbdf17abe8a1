#!/usr/bin/env python3
"""Checks a soak trace: after every action the window is enabled again.

    tests/soak/check_trace.py TRACE.jsonl [--expect N]

The trace is split at the marker reads `ToolbarEnabled soak-K` that start each action. At every
marker the last frmTermix "Enabled" write so far must be true (the previous action left the window
usable), and an action whose own lines write Enabled must end with a true write. Prints a JSON
summary; exit 1 on any failure.
"""
import json
import sys


def main():
    path = sys.argv[1]
    expect = int(sys.argv[sys.argv.index("--expect") + 1]) if "--expect" in sys.argv else None
    enabled = None            # the last Enabled write so far
    action = None             # the marker of the action whose lines are being read
    writes_in_action = 0
    markers = 0
    failures = []
    actions_with_writes = 0
    lines = 0
    with open(path, encoding="utf-8") as f:
        for raw in f:
            lines += 1
            d = json.loads(raw)
            if d.get("ctl") == "frmTermix" and d.get("set") == "Enabled":
                enabled = d["value"]
                writes_in_action += 1
            elif d.get("host") == "ToolbarEnabled" and str(d.get("name", "")).startswith("soak-"):
                if action is not None:
                    if writes_in_action:
                        actions_with_writes += 1
                    if enabled is False:
                        failures.append({"action": action, "line": lines, "why": "window left disabled"})
                action = d["name"]
                if action != "soak-end":
                    markers += 1
                writes_in_action = 0
    if action != "soak-end":
        failures.append({"action": action, "why": "the run ended before the last action (crash or stop)"})
    if expect is not None and markers != expect:
        failures.append({"why": "%d actions in the trace, %d expected" % (markers, expect)})
    summary = {"trace_lines": lines, "actions": markers, "actions_writing_enabled": actions_with_writes,
               "left_disabled": len([x for x in failures if x.get("why") == "window left disabled"]),
               "failures": failures[:20]}
    print(json.dumps(summary))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
