#!/usr/bin/env python3
"""The one-way layers of src/: every #include, in either form ("..." or <...>), names a folder its
file may see, and the build's include roots really refuse the others.

Usage: check_layers.py SRC_DIR LAYER_TABLE [CXX LAYER_ROOTS]

LAYER_TABLE is the file CMake writes from src/CMakeLists.txt: one "folder:below below ..." line
per layer (sub-folders such as play/rules are listed the same way, and are libraries of their
own). With CXX and LAYER_ROOTS the check also asks the compiler, for every layer, to preprocess an
include of a header from each folder in both forms: the folders below must be found, every other
folder must not.
"""
import pathlib
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)', re.MULTILINE)
FORMS = ('"{}"', "<{}>")


def read_table(path):
    layers = {}
    for line in pathlib.Path(path).read_text().splitlines():
        if not line.strip():
            continue
        folder, _, below = line.partition(":")
        layers[folder.strip()] = set(below.split())
    return layers


def layer_of(relative, layers):
    """The most specific layer a source file belongs to (play/rules before play)."""
    best = None
    for folder in layers:
        if relative == folder or relative.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def may_see(layer, target, layers):
    """A layer sees itself and what it lists; listing a folder lists its sub-folders too."""
    if target is None:
        return True
    parts = target.split("/")
    chain = ["/".join(parts[:n]) for n in range(len(parts), 0, -1)]
    return any(name == layer or name in layers[layer] for name in chain)


def scan_sources(src, layers):
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        relative = path.relative_to(src).as_posix()
        layer = layer_of(relative, layers)
        if layer is None:
            continue  # main.cpp sits on top of everything
        for quoted, angled in INCLUDE.findall(path.read_text(errors="replace")):
            included = quoted or angled
            shown = f'"{quoted}"' if quoted else f"<{angled}>"
            if included.startswith("../") or "/../" in included:
                faults.append(f"{relative}: climbs out of its folder with {shown}")
                continue
            target = layer_of(included, layers)
            if not may_see(layer, target, layers):
                faults.append(f"{relative}: {layer} may not include {shown}")
    return faults


def root_name(layer):
    """The include root's folder for a layer, as CMake names it: play/rules is play_rules."""
    return layer.replace("/", "_")


def first_header(src, folder, layers):
    """A header of the folder's own, not of a sub-folder that is a layer of its own."""
    own = [sub for sub in layers if sub.startswith(folder + "/")]
    for header in sorted((src / folder).rglob("*.h")):
        relative = header.relative_to(src).as_posix()
        if not any(relative.startswith(sub + "/") for sub in own):
            return relative
    return None


def probe(cxx, root, include):
    """True when the compiler finds the header of `include` (a whole "..." or <...> form) from
    the include root alone."""
    with tempfile.NamedTemporaryFile("w", suffix=".cpp", delete=False) as probe_file:
        probe_file.write(f"#include {include}\n")
    result = subprocess.run([cxx, "-E", "-I", root, probe_file.name],
                            capture_output=True, text=True)
    pathlib.Path(probe_file.name).unlink()
    header = include[1:-1]
    # gcc says "HEADER: No such file or directory", clang "'HEADER' file not found".
    missing = (f"{header}: No such file", f"'{header}' file not found")
    return not any(message in result.stderr for message in missing)


def probe_roots(src, layers, cxx, roots):
    questions = []
    for layer in layers:
        root = str(pathlib.Path(roots) / root_name(layer))
        for other in layers:
            header = first_header(src, other, layers)
            if header is None:
                continue
            for form in FORMS:
                questions.append((layer, root, form.format(header), may_see(layer, other, layers)))
    with ThreadPoolExecutor(max_workers=6) as pool:
        found = list(pool.map(lambda q: probe(cxx, q[1], q[2]), questions))
    faults = []
    for (layer, _, include, expected), seen in zip(questions, found):
        if seen != expected:
            verb = "cannot include" if expected else "can include"
            faults.append(f"include root of {layer} {verb} {include}")
    return faults


def main(argv):
    if len(argv) not in (3, 5):
        print(__doc__, file=sys.stderr)
        return 2
    src = pathlib.Path(argv[1])
    layers = read_table(argv[2])
    faults = scan_sources(src, layers)
    if len(argv) == 5:
        faults += probe_roots(src, layers, argv[3], argv[4])
    for fault in faults:
        print(fault)
    print(f"layers: {len(layers)} checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
