#!/usr/bin/env python3
"""The include check refuses includes that cross a floor and names the file and line, and
refuses a docs table that has drifted from the declarations."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check_layers.py")

LAYERS = ("engine/core: engine/math | \nengine/math:  | \nengine/desktop: engine/core | \n"
          "game/flow: engine/core | game/meta/zoning.hpp\ngame/meta: game/flow | \napp: engine/desktop game/flow | \n")

DOCS_TABLE = "| module | uses | links |\n|---|---|---|\n| math | | fmt |\n| core | math | |\n| desktop | core | SDL |\n"


def run(files, docs=None):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        layers = os.path.join(root, "layers.txt")
        with open(layers, "w") as f:
            f.write(LAYERS)
        args = [sys.executable, CHECK, layers, root]
        if docs is not None:
            with open(os.path.join(root, "architecture.md"), "w") as f:
                f.write(docs)
            args.append(os.path.join(root, "architecture.md"))
        return subprocess.run(args, capture_output=True, text=True)


class CheckLayers(unittest.TestCase):
    CASES = [
        # (files, passes, expected text)
        ({"engine/core/a.cpp": '#include "engine/math/m.hpp"\n#include "engine/core/b.hpp"\n'}, True, "every include declared"),
        ({"engine/math/m.cpp": '\n#include "engine/core/a.hpp"\n'}, False,
         "engine/math/m.cpp:2: includes engine/core/a.hpp, but engine/math does not use engine/core"),
        ({"engine/math/m.cpp": "#include <engine/core/a.hpp>\n"}, False, "engine/math does not use engine/core"),
        ({"engine/core/a.cpp": '#include "game/flow/x.hpp"\n'}, False, "engine/core does not use game/flow"),
        ({"game/flow/f.cpp": '#include "game/meta/zoning.hpp"\n'}, True, "every include declared"),
        ({"game/flow/f.cpp": '#include "game/meta/other.hpp"\n'}, False, "game/flow does not use game/meta"),
        ({"game/flow/f.cpp": '#include "engine/desktop/sdl_library.hpp"\n'}, False, "game/flow does not use engine/desktop"),
        ({"app/main.cpp": '#include "engine/desktop/sdl_library.hpp"\n#include <game/flow/x.hpp>\n'}, True,
         "every include declared"),
        ({"app/main.cpp": '#include <game/meta/y.hpp>\n'}, False, "app does not use game/meta"),
        ({"engine/newfolder/n.cpp": "\n"}, False, "engine/newfolder/: holds sources but is no module"),
        ({"app/tool/t.cpp": "\n"}, False, "app/tool/: holds sources but is no module"),
    ]

    def test_includes(self):
        for files, passes, expected in self.CASES:
            with self.subTest(files=files):
                result = run(files)
                self.assertEqual(result.returncode == 0, passes, result.stdout)
                self.assertIn(expected, result.stdout)

    DOCS = [
        # (architecture.md, passes, expected text)
        ("# Floors\n\n" + DOCS_TABLE + "\nmore text\n", True, "every include declared"),
        (DOCS_TABLE.replace("| desktop | core |", "| desktop | core, math |"), False,
         "the table says engine/desktop uses engine/core engine/math, cmake/modules.cmake says engine/core"),
        (DOCS_TABLE.replace("| desktop | core | SDL |\n", ""), False, "the table has no row for the module engine/desktop"),
        (DOCS_TABLE + "| platform/web | core | |\n", False, "the table lists engine/platform/web, which is no module"),
        ("no table here\n", False, "no table headed"),
    ]

    def test_docs_table(self):
        for docs, passes, expected in self.DOCS:
            with self.subTest(docs=docs):
                result = run({"engine/core/a.cpp": "\n"}, docs)
                self.assertEqual(result.returncode == 0, passes, result.stdout)
                self.assertIn(expected, result.stdout)


if __name__ == "__main__":
    unittest.main()
