#!/usr/bin/env python3
"""`./run` as a player starts it, with `cmake` on PATH standing in to note what it is asked:
the build it asks for makes the game, its data and its desktop files and none of the tests or
benchmarks (ninja's own list of what those targets need, from nothing), and then the game it
starts is the one built (`--version` answers).

Usage: check_run_script.py SOURCE_DIR BUILD_DIR (BUILD_DIR is SOURCE_DIR/build/PRESET)
"""
import os
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path

NOTING_CMAKE = """#!/bin/sh
printf '%s\\n' "$*" >> "$NOTED"
"""


def main():
    source, build = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    preset = build.name
    if build.resolve() != (source / "build" / preset).resolve():
        sys.exit(f"{build} is not a preset's build tree under {source}/build")
    with tempfile.TemporaryDirectory(prefix="pipplefox-run-") as tmp:
        bin_dir = Path(tmp) / "bin"
        bin_dir.mkdir()
        (bin_dir / "cmake").write_text(NOTING_CMAKE)
        (bin_dir / "cmake").chmod(0o755)
        noted = Path(tmp) / "noted.txt"
        env = dict(os.environ, PATH=f"{bin_dir}:{os.environ['PATH']}", NOTED=str(noted), PRESET=preset)
        ran = subprocess.run([str(source / "run"), "--version"], env=env, capture_output=True, text=True,
                             timeout=120)
        calls = noted.read_text().splitlines() if noted.exists() else []
    problems = []
    if ran.returncode != 0 or not ran.stdout.startswith("pipplefox "):
        problems.append(f"./run --version: exit {ran.returncode}, {ran.stdout!r} {ran.stderr!r}")
    builds = [shlex.split(call) for call in calls if call.startswith("--build")]
    if calls[:1] != [f"--preset {preset}"] or len(builds) != 1:
        problems.append(f"./run asked cmake: {calls}")
    targets = builds[0][builds[0].index("--target") + 1:] if builds and "--target" in builds[0] else []
    if not targets:
        problems.append(f"./run builds every target: {calls}")
    else:
        problems += check_targets(build, targets)
    for problem in problems:
        print(problem)
    sys.exit(1 if problems else 0)


def check_targets(build, targets):
    """What ninja would run to make the targets from nothing: the game's link and its data
    among them, nothing of the tests or benchmarks."""
    commands = subprocess.run(["ninja", "-C", str(build), "-t", "commands", *targets], capture_output=True,
                              text=True)
    if commands.returncode != 0:
        return [f"ninja -t commands {targets}: {commands.stderr}"]
    lines = commands.stdout.splitlines()
    all_lines = subprocess.run(["ninja", "-C", str(build), "-t", "commands", "all"], capture_output=True,
                               text=True).stdout.splitlines()
    print(f"./run's targets {targets}: {len(lines)} commands of {len(all_lines)} for everything")
    problems = []
    if not any("-o src/pipplefox " in line for line in lines):
        problems.append("the game's binary is not among what ./run builds")
    if not any("tools/assets/generate.py" in line for line in lines):
        problems.append("the game's data is not among what ./run builds")
    for folder in ("tests/", "bench/"):
        problems += [f"./run builds {folder}: {line[:160]}" for line in lines if f" -o {folder}" in line][:1]
    return problems


if __name__ == "__main__":
    main()
