#!/usr/bin/env python3
"""clang-tidy's fault checks (.clang-tidy) over the game's, the engine's and the server's sources,
through a clang build's compile database, in parallel. A source found clean is remembered by the
hash of its preprocessed text, its compile command, the checks and clang-tidy's version (under
the compiler cache's folder), so an unchanged source is not analysed again. Any finding fails.

  scripts/tidy.py [-p BUILD_DIR] [-j JOBS] [FILE...]
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The libraries and programs whose sources are analysed; the tests and the build's generated
# sources are not (their checks' forms are the test library's).
DIRS = ("app", "commerce", "competitions", "config", "daily", "engine", "framework", "player",
        "server", "supervisors", "talk", "tools", "village")


def find_tidy():
    for name in ("clang-tidy-14", "clang-tidy"):
        path = shutil.which(name)
        if path:
            return path
    sys.exit("tidy: clang-tidy is not installed (scripts/setup.sh asan installs it)")


def cache_dir():
    if os.environ.get("VILLAGE_TIDY_CACHE"):
        return os.environ["VILLAGE_TIDY_CACHE"]
    base = os.environ.get("CCACHE_DIR") or os.path.join(os.path.expanduser("~"), ".cache", "ccache")
    return os.path.join(base, "village-tidy")


def arguments(entry):
    if "arguments" in entry:
        return list(entry["arguments"])
    return shlex.split(entry["command"])


def preprocess_command(args, source):
    """The compile command turned into one that prints the preprocessed text, comments kept (a
    NOLINT is one). The precompiled header is left out and its header read as text, so the
    standard headers count too."""
    out = []
    i = 0
    while i < len(args):
        a = args[i]
        if a == "-o":
            i += 2
            continue
        if a == "-c" or a == source:
            i += 1
            continue
        if a == "-Xclang" and i + 3 < len(args) and args[i + 1] == "-include-pch":
            i += 4
            continue
        out.append(a)
        i += 1
    return out + ["-E", "-P", "-C", source, "-o", "-"]


def key_of(entry, fixed):
    args = arguments(entry)
    source = entry["file"]
    text = subprocess.run(preprocess_command(args, source), cwd=entry["directory"],
                          capture_output=True, check=False)
    if text.returncode != 0:
        return None  # let clang-tidy report the error
    h = hashlib.sha256(fixed)
    h.update(" ".join(args).replace(ROOT, "@").encode())
    h.update(b"\0")
    h.update(os.path.relpath(source, ROOT).encode())
    h.update(b"\0")
    h.update(text.stdout.replace(ROOT.encode(), b"@"))
    return h.hexdigest()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("-p", default=os.path.join(ROOT, "build-asan"))
    parser.add_argument("-j", type=int, default=int(os.environ.get("JOBS") or len(os.sched_getaffinity(0))))
    parser.add_argument("files", nargs="*")
    opts = parser.parse_args()

    database = os.path.join(opts.p, "compile_commands.json")
    if not os.path.exists(database):
        sys.exit(f"tidy: no {database}; run scripts/build.sh asan")
    with open(database) as f:
        entries = json.load(f)
    wanted = re.compile("^" + re.escape(ROOT) + "/(" + "|".join(DIRS) + ")/")
    if opts.files:
        named = {os.path.abspath(f) for f in opts.files}
        entries = [e for e in entries if os.path.abspath(e["file"]) in named]
    else:
        entries = [e for e in entries if wanted.match(e["file"])]

    tidy = find_tidy()
    version = subprocess.run([tidy, "--version"], capture_output=True, text=True).stdout
    header_filter = "^" + re.escape(ROOT) + "/(" + "|".join(DIRS) + ")/"
    with open(os.path.join(ROOT, ".clang-tidy"), "rb") as f:
        config = f.read()
    fixed = version.encode() + b"\0" + config + b"\0" + "|".join(DIRS).encode() + b"\0"
    store = cache_dir()
    print(f"== clang-tidy ({re.search(r'version [0-9.]+', version).group(0)}), "
          f"{len(entries)} sources, {opts.j} jobs")

    def check(entry):
        key = key_of(entry, fixed)
        mark = os.path.join(store, key[:2], key[2:]) if key else None
        if mark and os.path.exists(mark):
            return entry["file"], True, None
        run = subprocess.run([tidy, "-p", opts.p, "--quiet", "--header-filter=" + header_filter,
                              entry["file"]], capture_output=True, text=True)
        if run.returncode == 0 and "warning:" not in run.stdout:
            if mark:
                os.makedirs(os.path.dirname(mark), exist_ok=True)
                open(mark, "w").close()
            return entry["file"], False, None
        return entry["file"], False, run.stdout + run.stderr

    start = time.monotonic()
    cached = 0
    failed = 0
    findings = set()
    with concurrent.futures.ThreadPoolExecutor(max_workers=opts.j) as pool:
        for done in concurrent.futures.as_completed([pool.submit(check, e) for e in entries]):
            source, hit, report = done.result()
            cached += hit
            if report is None:
                continue
            failed += 1
            # Each finding once, as it comes (a header's finding shows in every source including it).
            for line in report.splitlines():
                if re.search(r"(warning|error):", line) and line not in findings:
                    findings.add(line)
                    print(line, flush=True)
    seconds = time.monotonic() - start
    summary = (f"tidy: {len(entries)} sources, {cached} unchanged since found clean, "
               f"{len(entries) - cached} analysed, {seconds:.0f} s")
    if failed:
        print(summary + f"; findings in {failed} sources (above)", file=sys.stderr)
        return 1
    print(summary + "; no findings")
    return 0


if __name__ == "__main__":
    sys.exit(main())
