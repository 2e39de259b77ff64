#!/usr/bin/env python3
"""Checks every #include of the C++ sources against the library graph in scripts/libraries.txt.

Each source belongs to the unit whose path is its longest prefix in the rules (a folder, or a
file name without its extension). A file may include its own unit's headers and those of every
unit its unit may use, directly or through the units those may use in turn; an outside library
(SDL2, SQLite, ...) only where a unit names it. A file no rule covers fails too, so a new folder
takes its place in the graph when it is made.

    scripts/check_includes.py [--root DIR]   (DIR defaults to the repository; prints every
                                              include that runs against the graph, exit 1)
"""
import argparse
import os
import re
import subprocess
import sys

SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def read_rules(path):
    """Returns (units: name -> set of names it may use, groups: name -> members, externs)."""
    units, groups, externs = {}, {}, {}
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].split()
            if not line:
                continue
            where = f"{path}:{number}"
            if line[0] == "extern":
                if len(line) < 3:
                    sys.exit(f"{where}: 'extern NAME <prefix>...' needs a name and a prefix")
                externs[line[1]] = tuple(p.lstrip("<") for p in line[2:])
            elif len(line) > 1 and line[1] == "=":
                groups[line[0]] = line[2:]
            else:
                if line[0] in units:
                    sys.exit(f"{where}: {line[0]} has a rule already")
                units[line[0]] = set(line[1:])
    names = set(units) | set(groups) | set(externs) | {"*"}
    for name, uses in list(units.items()) + list(groups.items()):
        for used in uses:
            if used not in names:
                sys.exit(f"{path}: {name} may use {used}, which has no rule")
    return units, groups, externs


def closure(units, groups):
    """Every unit's reach: what it may use, what those may use, and so on."""
    def expand(names):
        out = set()
        for n in names:
            out |= expand(groups[n]) if n in groups else {n}
        return out

    direct = {u: expand(uses) for u, uses in units.items()}
    reach = {}
    for unit in units:
        seen, todo = set(), [unit]
        while todo:
            for used in direct.get(todo.pop(), ()):
                if used not in seen:
                    seen.add(used)
                    todo.append(used)
        reach[unit] = seen
    return reach


def unit_of(path, units):
    """The unit with the longest prefix of path: a folder, or a file's name without extension."""
    stem, folder = os.path.splitext(path)[0], os.path.dirname(path)
    while True:
        if stem in units:
            return stem
        if not folder:
            return None
        stem, folder = folder, os.path.dirname(folder)


def sources(root):
    try:
        listed = subprocess.run(["git", "-C", root, "ls-files"], check=True, capture_output=True, text=True).stdout
        files = listed.splitlines()
    except (subprocess.CalledProcessError, FileNotFoundError):
        files = [os.path.relpath(os.path.join(d, f), root) for d, _, fs in os.walk(root) for f in fs]
    return sorted(f for f in files if f.endswith(SOURCE_ENDINGS) and not f.startswith("content/"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.dirname(here))
    parser.add_argument("--rules", default=None, help="default: ROOT/scripts/libraries.txt")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    rules = args.rules or os.path.join(root, "scripts", "libraries.txt")
    units, groups, externs = read_rules(rules)
    reach = closure(units, groups)

    faults, checked = [], 0
    files = sources(root)
    for path in files:
        unit = unit_of(path, units)
        if unit is None:
            faults.append(f"{path}: no rule in {os.path.relpath(rules, root)} says which library this is")
            continue
        allowed = reach[unit]
        everything = "*" in allowed
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                checked += 1
                kind, name = m.groups()
                if kind == "<":
                    target = next((e for e, prefixes in externs.items() if name.startswith(prefixes)), None)
                else:
                    beside = os.path.normpath(os.path.join(os.path.dirname(path), name))
                    whole = name if "/" in name else beside
                    if os.path.exists(os.path.join(root, beside)):
                        whole = beside
                    target = unit_of(whole, units)
                if target is None or target == unit or everything or target in allowed:
                    continue
                faults.append(f"{path}:{number}: {unit} may not include {name} ({target}); "
                              f"{unit} may use: {' '.join(sorted(units[unit])) or 'nothing'}")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"includes: {len(faults)} against the library graph (scripts/libraries.txt)", file=sys.stderr)
        return 1
    print(f"includes: {checked} includes of {len(files)} files follow the library graph")
    return 0


if __name__ == "__main__":
    sys.exit(main())
