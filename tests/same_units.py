#!/usr/bin/env python3
"""Whether two game folders hold the same units, bytes and files, whatever the order.

Usage: same_units.py CLI GAME_A GAME_B

Through the command-line companion: the same units with the same marks and field counts
(list), descriptions, names and dead-page lines (texts) and file sets (files, paths
below each game folder). In the unit production files: the same two lines of each unit,
byte for byte. Below the folders: the same files with the same bytes, apart from the
unit production file, the three companion files and their backups, whose order of
entries may differ. Exits 1 naming the first differences.
"""
import os
import subprocess
import sys

UNIT_FILE = "crusaders_unit_prod11.txt"
ROSTER = {"crusaders_unit_prod11", os.path.join("Loc", "Eng", "Descriptions"), os.path.join("Loc", "Eng", "names"),
          os.path.join("Textures", "Men", "deadpage coords")}


def blocks(cli, game, command):
    """The command's output as one block per unit (its line and the TAB lines after it)."""
    out = subprocess.run([cli, "--settings", os.path.join(game, "RUDad.INI"), command, os.path.join(game, UNIT_FILE)],
                         check=True, capture_output=True).stdout
    out = out.replace(os.fsencode(game.rstrip("/") + "/"), b"GAME/")
    result, current = [], None
    for line in out.split(b"\n"):
        if not line:
            continue
        if line.startswith(b"\t") and current is not None:
            current.append(line)
        else:
            current = [line]
            result.append(current)
    return sorted(b"\n".join(b) for b in result)


def pairs(game, names):
    """Each unit's two lines in the unit production file: from its name at a line start
    to the CR LF that ends its second line."""
    data = open(os.path.join(game, UNIT_FILE), "rb").read()
    out = {}
    for name in names:
        start = data.find(b"\n" + name + b"\t")
        second = data.find(b"\n", start + 1) if start >= 0 else -1
        end = data.find(b"\r\n", second + 1) if second >= 0 else -1
        out[name] = data[start + 1:end + 2] if end >= 0 else None
    return out


def files(game):
    out = {}
    for folder, dirs, names in os.walk(game):
        rel_folder = os.path.relpath(folder, game)
        for d in dirs:
            out[os.path.normpath(os.path.join(rel_folder, d)) + "/"] = None
        for n in names:
            rel = os.path.normpath(os.path.join(rel_folder, n))
            if os.path.splitext(rel)[0] in ROSTER or rel == "RUDad.INI":
                continue
            out[rel] = open(os.path.join(folder, n), "rb").read()
    return out


def main():
    cli, a, b = sys.argv[1:]
    problems = []
    for command in ("list", "texts", "files"):
        left, right = blocks(cli, a, command), blocks(cli, b, command)
        if left != right:
            only_a = [x for x in left if x not in right][:3]
            only_b = [x for x in right if x not in left][:3]
            problems.append("%s differs:\n  only in A: %s\n  only in B: %s" % (command, only_a, only_b))
    names = [line.split(b"\t")[-1] for line in blocks(cli, a, "list") if line.count(b"\t") == 2]
    left, right = pairs(a, names), pairs(b, names)
    for n in names:
        if left[n] is None or left[n] != right[n]:
            a_lines, b_lines = left[n] or b"", right[n] or b""
            at = next((i for i, (x, y) in enumerate(zip(a_lines, b_lines)) if x != y), min(len(a_lines), len(b_lines)))
            problems.append("the lines of %s differ at byte %d:\n  A: %r\n  B: %r"
                            % (n.decode(), at, a_lines[max(0, at - 20):at + 20], b_lines[max(0, at - 20):at + 20]))
    left, right = files(a), files(b)
    for rel in sorted(set(left) | set(right)):
        if left.get(rel, "missing") != right.get(rel, "missing"):
            problems.append("%s: %s in A, %s in B" % (rel, "missing" if rel not in left else "present",
                                                      "missing" if rel not in right else "other bytes"))
    if problems:
        print("FAIL: %s and %s hold other units or files:\n%s" % (a, b, "\n".join(problems[:10])))
        return 1
    print("%d units and %d files and folders alike" % (len(names), len(left)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
