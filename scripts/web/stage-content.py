#!/usr/bin/env python3
"""Stages what the browser build packs: the content folder without the test walkthroughs
and without the WAVs (the page makes those from the synthesiser's recipes at start), and
the UI font cut down to the glyphs the game draws. Only changed files are rewritten, so
the link that packs them runs again only when something changed."""
import filecmp
import os
import shutil
import subprocess
import sys

SKIP_DIRS = {"walkthroughs"}
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def stage_content(src, dst):
    wanted = set()
    for root, dirs, files in os.walk(src):
        rel = os.path.relpath(root, src)
        dirs[:] = sorted(d for d in dirs if not (rel == "." and d in SKIP_DIRS))
        for name in files:
            if name.endswith(".wav") or name.endswith(".swp"):
                continue
            s = os.path.join(root, name)
            d = os.path.normpath(os.path.join(dst, rel, name))
            wanted.add(d)
            if not os.path.exists(d) or not filecmp.cmp(s, d, shallow=False):
                os.makedirs(os.path.dirname(d), exist_ok=True)
                shutil.copyfile(s, d)
    for root, _, files in os.walk(dst):
        for name in files:
            p = os.path.normpath(os.path.join(root, name))
            if p not in wanted:
                os.remove(p)


def subset_font(dst):
    # The UI bakes printable ASCII only (engine/ui/font.hpp).
    out = os.path.join(dst, "DejaVuSans.ttf")
    tmp = out + ".tmp"
    # Debian's fonttools (python3-fonttools), whichever python runs this script.
    subprocess.run(["/usr/bin/python3", "-m", "fontTools.subset", FONT, "--unicodes=U+0020-007E",
                    "--layout-features=kern", "--no-hinting", "--desubroutinize", f"--output-file={tmp}"],
                   check=True)
    if os.path.exists(out) and filecmp.cmp(tmp, out, shallow=False):
        os.remove(tmp)
    else:
        os.replace(tmp, out)


if __name__ == "__main__":
    content, stage, font_dir, stamp = sys.argv[1:5]
    stage_content(content, stage)
    os.makedirs(font_dir, exist_ok=True)
    subset_font(font_dir)
    with open(stamp, "w") as f:
        f.write("staged\n")
