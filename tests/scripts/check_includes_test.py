#!/usr/bin/env python3
"""The include check against the library graph: it passes on the tree and fails, naming the
file and line, on includes that run against the graph (a fixture tree under a temporary folder
with the real scripts/libraries.txt)."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECK = os.path.join(ROOT, "scripts", "check_includes.py")


def run(root):
    done = subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


class IncludeCheck(unittest.TestCase):
    def setUp(self):
        self.tree = tempfile.mkdtemp()
        os.makedirs(os.path.join(self.tree, "scripts"))
        shutil.copy(os.path.join(ROOT, "scripts", "libraries.txt"), os.path.join(self.tree, "scripts"))

    def tearDown(self):
        shutil.rmtree(self.tree)

    def write(self, path, *includes):
        full = os.path.join(self.tree, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write("".join(f"#include {i}\n" for i in includes))

    def test_the_tree_follows_the_graph(self):
        code, out = run(ROOT)
        self.assertEqual(code, 0, out)

    def test_includes_down_the_graph_pass(self):
        self.write("village/fine.cpp", '"village/fine.h"', '"talk/ui_talk_view.h"', '"framework/ui/ui_manager.h"',
                   '"engine/core/log.h"', "<vector>", "<nlohmann/json.hpp>")
        self.write("village/fine.h", '"player/player_system.h"')
        self.write("engine/ui/canvas.cpp", '"engine/assets/atlas.h"', '"engine/media/skeleton.h"')
        self.write("server/friends/tower_routes.cpp", '"server/account/account_store.h"', '"server/database.h"')
        self.write("tests/anything_test.cpp", '"daily/tasks/task_model.h"', "<gtest/gtest.h>", "<SDL2/SDL.h>")
        code, out = run(self.tree)
        self.assertEqual(code, 0, out)

    def test_includes_against_the_graph_fail_with_their_place(self):
        self.write("village/map/wrong.cpp", '"player/ok.h"', '"competitions/story/plots_controller.h"')
        self.write("engine/assets/atlas.h", '"engine/ui/graphic.h"')
        self.write("engine/core/node.cpp", '"framework/ui/ui_manager.h"')
        self.write("server/counters/counter_routes.cpp", '"server/friends/friend_store.h"')
        self.write("supervisors/ui/view.cpp", "<SDL2/SDL.h>")
        self.write("player/net/client.cpp", "<sqlite3.h>")
        self.write("newfolder/thing.cpp", '"engine/core/log.h"')
        code, out = run(self.tree)
        self.assertEqual(code, 1, out)
        expected = [
            "village/map/wrong.cpp:2: village may not include competitions/story/plots_controller.h",
            "engine/assets/atlas.h:1: engine/assets may not include engine/ui/graphic.h",
            "engine/core/node.cpp:1: engine/core may not include framework/ui/ui_manager.h",
            "server/counters/counter_routes.cpp:1: server/counters may not include server/friends/friend_store.h",
            "supervisors/ui/view.cpp:1: supervisors may not include SDL2/SDL.h",
            "player/net/client.cpp:1: player may not include sqlite3.h",
            "newfolder/thing.cpp: no rule",
        ]
        for line in expected:
            self.assertIn(line, out)
        self.assertNotIn("player/ok.h", out)
        self.assertIn("includes: 7 against the library graph", out)


if __name__ == "__main__":
    unittest.main(verbosity=2)
