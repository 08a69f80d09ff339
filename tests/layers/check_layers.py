#!/usr/bin/env python3
"""The one-way layers of src/: every #include names a folder its file may see, and the build's
include roots really refuse the others.

Usage: check_layers.py SRC_DIR LAYER_TABLE [CXX LAYER_ROOTS]

LAYER_TABLE is the file CMake writes from src/CMakeLists.txt: one "folder:below below ..." line
per layer (sub-folders such as play/rules are listed the same way). With CXX and LAYER_ROOTS the
check also asks the compiler, for every layer, to preprocess an include of a header from each
folder: the folders below must be found, every other folder must not.
"""
import pathlib
import re
import subprocess
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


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
        for included in INCLUDE.findall(path.read_text(errors="replace")):
            if included.startswith("../") or "/../" in included:
                faults.append(f"{relative}: climbs out of its folder with \"{included}\"")
                continue
            target = layer_of(included, layers)
            if not may_see(layer, target, layers):
                faults.append(f"{relative}: {layer} may not include \"{included}\"")
    return faults


def first_header(src, folder):
    headers = sorted((src / folder).rglob("*.h"))
    return headers[0].relative_to(src).as_posix() if headers else None


def probe(cxx, root, header):
    """True when the compiler finds `header` from the include root alone."""
    with tempfile.NamedTemporaryFile("w", suffix=".cpp", delete=False) as probe_file:
        probe_file.write(f'#include "{header}"\n')
    result = subprocess.run([cxx, "-E", "-I", root, probe_file.name],
                            capture_output=True, text=True)
    pathlib.Path(probe_file.name).unlink()
    # gcc and clang word a missing header differently.
    missing = (f"{header}: No such file", f"'{header}' file not found")
    return not any(text in result.stderr for text in missing)


def probe_roots(src, layers, cxx, roots):
    faults = []
    top_layers = [name for name in layers if "/" not in name]
    for layer in top_layers:
        root = pathlib.Path(roots) / layer
        for other in top_layers:
            header = first_header(src, other)
            if header is None:
                continue
            expected = other == layer or other in layers[layer]
            if probe(cxx, str(root), header) != expected:
                verb = "cannot include" if expected else "can include"
                faults.append(f"include root of {layer} {verb} \"{header}\"")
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
