#!/usr/bin/env python3
"""Holds src/ to the layers src/README.md lists: a file may include its own
room and the rooms listed before it, never one listed after it; no header
includes itself through others; every folder of src/ is listed.

    include_layers.py SRC_DIR      check the tree, name every fault
    include_layers.py --self-test  check the checker on small trees it makes
"""
import pathlib
import re
import sys
import tempfile

ROOM_ROW = re.compile(r"^\| \*\*([A-Za-z0-9_]+)/\*\*", re.M)
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SOURCES = {".h", ".hpp", ".cpp", ".cc", ".inc"}


def rooms_in_order(src):
    return ROOM_ROW.findall((src / "README.md").read_text(encoding="utf-8"))


def includes(src):
    """{file relative to src: [included paths relative to src]}"""
    found = {}
    for path in sorted(src.rglob("*")):
        if path.suffix in SOURCES and path.is_file():
            text = path.read_text(encoding="utf-8", errors="replace")
            found[path.relative_to(src).as_posix()] = INCLUDE.findall(text)
    return found


def faults(src):
    rooms = rooms_in_order(src)
    rank = {room: i for i, room in enumerate(rooms)}
    found = []
    for folder in sorted(p.name for p in src.iterdir() if p.is_dir()):
        if folder not in rank:
            found.append(f"src/{folder}/ is not listed in src/README.md")
    graph = includes(src)
    for name, included in graph.items():
        room = name.split("/")[0]
        for target in included:
            other = target.split("/")[0]
            if "/" in target and other in rank and room in rank and rank[other] > rank[room]:
                found.append(f"src/{name} includes {target}: {other}/ is listed after {room}/")
    # A cycle of includes among the tree's own files, found by depth-first search.
    state = {}
    def visit(name, trail):
        state[name] = "open"
        for target in graph.get(name, []):
            if target not in graph:
                continue
            if state.get(target) == "open":
                cycle = trail[trail.index(target):] + [target]
                found.append("an include cycle: " + " -> ".join(cycle))
            elif target not in state:
                visit(target, trail + [target])
        state[name] = "done"
    for name in graph:
        if name not in state:
            visit(name, [name])
    return found


def self_test():
    def tree(readme_rooms, files):
        root = pathlib.Path(tempfile.mkdtemp())
        rows = "".join(f"| **{r}/** | |\n" for r in readme_rooms)
        (root / "README.md").write_text("| file | what |\n|---|---|\n" + rows)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        return root
    cases = [
        ("down is fine", ["low", "high"],
         {"low/a.h": "", "high/b.cpp": '#include "low/a.h"\n#include "high/b.h"\n', "high/b.h": ""}, []),
        ("up is a fault", ["low", "high"],
         {"low/a.cpp": '#include "high/b.h"\n', "high/b.h": ""}, ["listed after"]),
        ("an unlisted room", ["low"], {"low/a.h": "", "other/c.h": ""}, ["not listed"]),
        ("a cycle", ["low"],
         {"low/a.h": '#include "low/b.h"\n', "low/b.h": ' # include "low/a.h"\n'}, ["cycle"]),
    ]
    failed = 0
    for title, rooms, files, wanted in cases:
        got = faults(tree(rooms, files))
        ok = len(got) == len(wanted) and all(w in g for w, g in zip(wanted, got))
        if not ok:
            failed += 1
            print(f"self-test '{title}': got {got}, wanted {wanted}")
    return failed


def main(argv):
    if argv[1:] == ["--self-test"]:
        return 1 if self_test() else 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    found = faults(pathlib.Path(argv[1]))
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
