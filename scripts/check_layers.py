#!/usr/bin/env python3
"""Checks that every source file includes only the folders its module declares.

Usage: check_layers.py LAYERS_TXT SOURCE_ROOT [ARCHITECTURE_MD]

LAYERS_TXT is written by cmake/modules.cmake, a line per module:
    <folder>: <used folder> ... | <allowed single header> ...
Every folder of engine/, game/, tools/ and app/ that holds sources must be a module. Both
include forms count: "engine/core/x.hpp" and <engine/core/x.hpp>.
With ARCHITECTURE_MD, each table of it headed "| module | uses |" must list the modules of
that floor with the uses layers.txt declares (a bare name in it is an engine folder).
"""
import os
import re
import sys

TOPS = ("engine", "game", "tools", "app")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include\s*["<]((?:%s)/[^">]+)[">]' % "|".join(TOPS), re.M)
SOURCE = (".cpp", ".hpp", ".h")


def read_layers(path):
    modules = {}
    with open(path) as f:
        for line in f:
            if not line.strip():
                continue
            folder, rest = line.split(":", 1)
            uses, _, allow = rest.partition("|")
            modules[folder.strip()] = (set(uses.split()), set(allow.split()))
    return modules


def check_includes(modules, root):
    problems = []
    for top in TOPS:
        for dirpath, _, files in sorted(os.walk(os.path.join(root, top))):
            sources = [f for f in files if f.endswith(SOURCE)]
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
    return problems


def cell_names(cell):
    names = set()
    for word in re.split(r"[,\s]+", cell.replace("`", "")):
        if word:
            names.add(word if word.split("/")[0] in TOPS else f"engine/{word}")
    return names


def check_docs(modules, docs):
    """The docs tables against layers.txt: the same modules, the same uses."""
    problems = []
    with open(docs, encoding="utf-8") as f:
        lines = f.read().splitlines()
    rows = {}
    i = 0
    while i < len(lines):
        cells = [c.strip() for c in lines[i].strip().strip("|").split("|")]
        if len(cells) >= 2 and cells[0] == "module" and cells[1] == "uses":
            i += 2  # the header and its rule
            while i < len(lines) and lines[i].lstrip().startswith("|"):
                row = [c.strip() for c in lines[i].strip().strip("|").split("|")]
                name = " ".join(sorted(cell_names(row[0])))
                rows[name] = (cell_names(row[1]) if len(row) > 1 else set(), i + 1)
                i += 1
            continue
        i += 1
    if not rows:
        return [f"{docs}: no table headed \"| module | uses |\""]
    tops = {name.split("/")[0] for name in rows}
    for name, (uses, line) in sorted(rows.items()):
        if name not in modules:
            problems.append(f"{docs}:{line}: the table lists {name}, which is no module in cmake/modules.cmake")
        elif uses != modules[name][0]:
            problems.append(
                f"{docs}:{line}: the table says {name} uses {' '.join(sorted(uses)) or 'nothing'}, "
                f"cmake/modules.cmake says {' '.join(sorted(modules[name][0])) or 'nothing'}")
    for name in sorted(modules):
        if name.split("/")[0] in tops and name not in rows:
            problems.append(f"{docs}: the table has no row for the module {name}")
    return problems


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__)
        return 2
    modules = read_layers(sys.argv[1])
    problems = check_includes(modules, sys.argv[2])
    if len(sys.argv) == 4:
        problems += check_docs(modules, sys.argv[3])
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} problem(s): includes that cross a floor the wrong way, or docs that drifted")
        return 1
    print(f"layers: {len(modules)} modules, every include declared")
    return 0


if __name__ == "__main__":
    sys.exit(main())
