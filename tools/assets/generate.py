#!/usr/bin/env python3
"""Generates every asset of the game into an asset root.

Each module in groups/ makes one group of assets (bubbles, dialogs, sounds, levels, ...) and
returns the manifest entries of the files it wrote. A group is redone only when its own source,
the shared lib/ code or this driver changed, so an incremental build only redoes what changed.
Output is deterministic: same sources, same bytes.
"""
import argparse
import hashlib
import importlib
import json
import os
import sys
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))


def shared_digest():
    h = hashlib.sha256()
    for path in sorted([HERE / "generate.py", *(HERE / "lib").rglob("*.py")]):
        h.update(path.relative_to(HERE).as_posix().encode())
        h.update(path.read_bytes())
    return h.hexdigest()


def group_names():
    return sorted(p.stem for p in (HERE / "groups").glob("*.py") if not p.stem.startswith("_"))


def group_digest(name, shared):
    h = hashlib.sha256(shared.encode())
    h.update((HERE / "groups" / f"{name}.py").read_bytes())
    data_dir = HERE / "data" / name
    if data_dir.is_dir():
        for path in sorted(data_dir.rglob("*")):
            if path.is_file():
                h.update(path.relative_to(HERE).as_posix().encode())
                h.update(path.read_bytes())
    return h.hexdigest()


def run_group(name, out, digest):
    stamp = out / ".stamps" / f"{name}.json"
    if stamp.exists():
        saved = json.loads(stamp.read_text())
        if saved.get("digest") == digest and all((out / e["path"]).exists() for e in saved["entries"]):
            return name, saved["entries"], False
    module = importlib.import_module(f"groups.{name}")
    entries = module.generate(out)
    stamp.parent.mkdir(parents=True, exist_ok=True)
    stamp.write_text(json.dumps({"digest": digest, "entries": entries}, sort_keys=True))
    return name, entries, True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--only", nargs="*", help="regenerate only these groups")
    args = parser.parse_args()
    out = Path(args.out).resolve()
    out.mkdir(parents=True, exist_ok=True)
    shared = shared_digest()
    names = args.only or group_names()
    entries = []
    with ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = [pool.submit(run_group, n, out, group_digest(n, shared)) for n in names]
        for future in futures:
            name, group_entries, redone = future.result()
            if redone:
                print(f"assets: generated {name} ({len(group_entries)} files)")
            entries.extend(group_entries)
    entries.sort(key=lambda e: e["path"])
    manifest = {"assets": entries}
    (out / "manifest.json").write_text(json.dumps(manifest, indent=1, sort_keys=True) + "\n")


if __name__ == "__main__":
    main()
