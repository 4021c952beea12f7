#!/usr/bin/env python3
"""The include check refuses includes that cross a floor and names the file and line."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check_layers.py")

LAYERS = "engine/core: engine/math | \nengine/math:  | \ngame/flow: engine/core | game/meta/zoning.hpp\ngame/meta: game/flow | \n"


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        layers = os.path.join(root, "layers.txt")
        with open(layers, "w") as f:
            f.write(LAYERS)
        return subprocess.run([sys.executable, CHECK, layers, root], capture_output=True, text=True)


class CheckLayers(unittest.TestCase):
    CASES = [
        # (files, passes, expected text)
        ({"engine/core/a.cpp": '#include "engine/math/m.hpp"\n#include "engine/core/b.hpp"\n'}, True, "every include declared"),
        ({"engine/math/m.cpp": '\n#include "engine/core/a.hpp"\n'}, False,
         "engine/math/m.cpp:2: includes engine/core/a.hpp, but engine/math does not use engine/core"),
        ({"engine/core/a.cpp": '#include "game/flow/x.hpp"\n'}, False, "engine/core does not use game/flow"),
        ({"game/flow/f.cpp": '#include "game/meta/zoning.hpp"\n'}, True, "every include declared"),
        ({"game/flow/f.cpp": '#include "game/meta/other.hpp"\n'}, False, "game/flow does not use game/meta"),
        ({"engine/newfolder/n.cpp": "\n"}, False, "engine/newfolder/: holds sources but is no module"),
    ]

    def test_cases(self):
        for files, passes, expected in self.CASES:
            with self.subTest(files=files):
                result = run(files)
                self.assertEqual(result.returncode == 0, passes, result.stdout)
                self.assertIn(expected, result.stdout)


if __name__ == "__main__":
    unittest.main()
