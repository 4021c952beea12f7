#!/usr/bin/env python3
"""Checks that every source file includes only the folders its module declares.

Usage: check_layers.py LAYERS_TXT SOURCE_ROOT

LAYERS_TXT is written by cmake/modules.cmake, a line per module:
    <folder>: <used folder> ... | <allowed single header> ...
Every folder of engine/, game/ and tools/ that holds sources must be a module.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include\s+"((engine|game|tools)/[^"]+)"', re.M)


def main():
    layers_path, root = sys.argv[1], sys.argv[2]
    modules = {}
    with open(layers_path) as f:
        for line in f:
            if not line.strip():
                continue
            folder, rest = line.split(":", 1)
            uses, _, allow = rest.partition("|")
            modules[folder.strip()] = (set(uses.split()), set(allow.split()))

    problems = []
    for top in ("engine", "game", "tools"):
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            sources = [f for f in files if f.endswith((".cpp", ".hpp", ".h"))]
            if not sources:
                continue
            folder = os.path.relpath(dirpath, root)
            if folder not in modules:
                problems.append(f"{folder}/: holds sources but is no module in cmake/modules.cmake")
                continue
            uses, allow = modules[folder]
            for name in sorted(sources):
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8") as src:
                    text = src.read()
                for m in INCLUDE.finditer(text):
                    header = m.group(1)
                    target = os.path.dirname(header)
                    if target == folder or target in uses or header in allow:
                        continue
                    line = text.count("\n", 0, m.start()) + 1
                    problems.append(
                        f"{folder}/{name}:{line}: includes {header}, but {folder} does not use {target} "
                        f"(it uses: {' '.join(sorted(uses)) or 'nothing'}); move the code or declare the use")
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) cross a floor the wrong way")
        return 1
    print(f"layers: {len(modules)} modules, every include declared")
    return 0


if __name__ == "__main__":
    sys.exit(main())
