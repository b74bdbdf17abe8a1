#!/usr/bin/env python3
"""Fails when the folders of src/ break the floor rule.

Each folder of src/ stands on a floor; a file may include its own folder and the folders of lower
floors only. That rules out loops between folders, includes from a lower floor into a higher one, and
any include of components/ (or of anything else that is not a folder of src/). The floors are the ones
docs/architecture.md draws; a new folder must be given a floor here before it builds.

Usage: tools/check-includes.py [ROOT]    (ROOT defaults to the checkout this script lives in)
"""
import pathlib
import re
import sys

# Lowest first.
FLOORS = ["base", "host", "platform", "controls", "util", "content", "window", "speech", "settings", "tool"]
RANK = {name: i for i, name in enumerate(FLOORS)}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1)


def loops(edges):
    """The groups of folders that include each other, each sorted, and each once."""
    def reachable(start):
        seen, todo = set(), [start]
        while todo:
            for nxt in edges.get(todo.pop(), ()):
                if nxt not in seen:
                    seen.add(nxt)
                    todo.append(nxt)
        return seen

    reach = {node: reachable(node) for node in edges}
    groups = set()
    for node in edges:
        if node in reach[node]:
            groups.add(tuple(sorted(n for n in reach[node] if node in reach.get(n, ()))))
    return sorted(groups)


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    src = root / "src"
    problems = []
    edges = {}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        rel = path.relative_to(src)
        if len(rel.parts) < 2:
            problems.append(f"src/{rel}: a file outside every folder of src/")
            continue
        folder = rel.parts[0]
        if folder not in RANK:
            problems.append(f"src/{rel}: folder {folder}/ has no floor in tools/check-includes.py")
            continue
        for number, target in includes(path):
            where = f"src/{rel}:{number}"
            head = target.split("/", 1)[0]
            if "/" not in target or head not in RANK:
                what = "components/" if (root / "components" / target).exists() or head == "components" else "outside src/"
                problems.append(f"{where}: includes \"{target}\" ({what})")
                continue
            if head != folder:
                edges.setdefault(folder, set()).add(head)
            if RANK[head] > RANK[folder]:
                problems.append(f"{where}: {folder}/ includes \"{target}\" from the higher floor {head}/")
    for group in loops(edges):
        problems.append("folders include each other in a loop: " + ", ".join(group))
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"check-includes: {len(problems)} problem(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
