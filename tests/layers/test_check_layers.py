#!/usr/bin/env python3
"""The layer check itself: a small tree with one upward include of each kind, in either form,
must be caught, and the same tree without them must pass."""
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
play/bot:engine record play/rules play/scene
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
            "play/scene/Bubble.cpp": "#include <play/rules/Snap.h>\n#include <vector>\n"
                                     "#include <SDL.h>\n#include <nlohmann/json.hpp>\n",
            "play/bot/Planner.cpp": "#include <play/scene/GameScene.h>\n",
            "shell/GameApp.cpp": '#include "play/scene/GameScene.h"\n',
            "main.cpp": '#include "shell/GameApp.h"\n',
        })
        self.assertEqual(faults, [])

    def test_each_kind_of_upward_include_is_reported(self):
        cases = [
            ("engine/Log.cpp", '#include "play/scene/GameScene.h"\n', "engine may not include"),
            ("record/R.cpp", '  #  include "shell/GameApp.h"\n', "record may not include"),
            ("play/rules/Snap.cpp", '#include "play/scene/GameScene.h"\n',
             'play/rules may not include "play/scene/GameScene.h"'),
            ("play/rules/Aim.cpp", "#include <play/bot/HintGuide.h>\n",
             "play/rules may not include <play/bot/HintGuide.h>"),
            ("play/scene/Cannon.cpp", " # include <play/bot/HintGuide.h>\n",
             "play/scene may not include <play/bot/HintGuide.h>"),
            ("engine/Node.cpp", "#include <shell/GameApp.h>\n", "engine may not include"),
            ("engine/Node.h", '#include "../shell/GameApp.h"\n', "climbs out"),
            ("engine/Sprite.h", "#include <../shell/GameApp.h>\n", "climbs out"),
        ]
        for name, text, message in cases:
            with self.subTest(name=name):
                faults = self.faults_for({name: text})
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(message, faults[0])


    def test_a_folder_whose_sub_folders_are_layers_has_no_header_of_its_own_to_probe(self):
        with tempfile.TemporaryDirectory() as work:
            src = pathlib.Path(work)
            for name in ("play/rules/Snap.h", "play/bot/Planner.h", "shell/GameApp.h"):
                (src / name).parent.mkdir(parents=True, exist_ok=True)
                (src / name).write_text("")
            layers = {"play": set(), "play/rules": set(), "play/bot": set(), "shell": set()}
            self.assertIsNone(check_layers.first_header(src, "play", layers))
            self.assertEqual(check_layers.first_header(src, "play/bot", layers),
                             "play/bot/Planner.h")
            self.assertEqual(check_layers.first_header(src, "shell", layers), "shell/GameApp.h")


if __name__ == "__main__":
    unittest.main()
