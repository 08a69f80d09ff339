#!/usr/bin/env python3
"""The layer check itself: a small tree with one upward include of each kind must be caught,
and the same tree without them must pass."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_layers  # noqa: E402

TABLE = """engine:
record:engine
play:engine record
shell:engine record play
play/rules:engine record
play/scene:engine record play/rules
"""


class LayerCheck(unittest.TestCase):
    def faults_for(self, files):
        with tempfile.TemporaryDirectory() as work:
            src = pathlib.Path(work) / "src"
            for name, text in files.items():
                path = src / name
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text)
            table = pathlib.Path(work) / "layers.txt"
            table.write_text(TABLE)
            return check_layers.scan_sources(src, check_layers.read_table(table))

    def test_downward_and_sideways_includes_pass(self):
        faults = self.faults_for({
            "engine/Log.cpp": '#include "engine/Log.h"\n#include <cstdio>\n',
            "play/scene/GameScene.cpp": '#include "play/rules/Snap.h"\n#include "record/R.h"\n',
            "shell/GameApp.cpp": '#include "play/scene/GameScene.h"\n',
            "main.cpp": '#include "shell/GameApp.h"\n',
        })
        self.assertEqual(faults, [])

    def test_each_kind_of_upward_include_is_reported(self):
        cases = [
            ("engine/Log.cpp", '#include "play/scene/GameScene.h"\n', "engine may not include"),
            ("record/R.cpp", '  #  include "shell/GameApp.h"\n', "record may not include"),
            ("play/rules/Snap.cpp", '#include "play/scene/GameScene.h"\n',
             "play/rules may not include"),
            ("engine/Node.h", '#include "../shell/GameApp.h"\n', "climbs out"),
        ]
        for name, text, message in cases:
            with self.subTest(name=name):
                faults = self.faults_for({name: text})
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(message, faults[0])


if __name__ == "__main__":
    unittest.main()
