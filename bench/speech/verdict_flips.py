#!/usr/bin/env python3
"""How many verdicts two benchmark runs disagree on, ours and the bare decoder's, by row.

    verdict_flips.py SCORES_A SCORES_B

SCORES_*: the --scores files of two runs on the same set, as with two --input-bit seeds. A take is
the row, the active phrase and the file; a first try has no bare verdict."""
import collections
import sys


def load(path):
    takes = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            r = line.rstrip("\n").split("\t")
            if len(r) < 9:
                continue
            takes[(r[0], r[4], r[-1])] = (r[6], r[-2])
    return takes


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    a, b = load(sys.argv[1]), load(sys.argv[2])
    shared = sorted(set(a) & set(b))
    if not shared:
        sys.exit("verdict_flips.py: the two files share no take")
    rows = collections.defaultdict(lambda: [0, 0, 0, 0])  # takes, ours flipped, bare takes, bare flipped
    for key in shared:
        row = rows[key[0]]
        row[0] += 1
        row[1] += a[key][0] != b[key][0]
        if a[key][1] != "-" and b[key][1] != "-":
            row[2] += 1
            row[3] += a[key][1] != b[key][1]
    print("| row | takes | ours flipped | bare decoder flipped |")
    print("|---|---|---|---|")
    total = [0, 0, 0, 0]
    for name in sorted(rows):
        r = rows[name]
        total = [t + x for t, x in zip(total, r)]
        print(f"| {name} | {r[0]} | {r[1]} | {r[3]} of {r[2]} |")
    share = lambda n, d: f"{100.0 * n / d:.1f} %" if d else "—"
    print(f"| all | {total[0]} | {total[1]} ({share(total[1], total[0])}) | "
          f"{total[3]} of {total[2]} ({share(total[3], total[2])}) |")


if __name__ == "__main__":
    main()
