#!/usr/bin/env python3
"""scripts/check-layers on small trees of its own: what it lets through and
what it stops."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-layers"

TABLE = """# lowest first
core
files symbols
editing
shell/dialogs
shell/window
"""


class CheckLayers(unittest.TestCase):
    def tree(self, files, table=TABLE):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        root = pathlib.Path(folder.name)
        (root / "app").mkdir()
        (root / "app" / "layers.txt").write_text(table)
        for name, text in files.items():
            path = root / "app" / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        return root

    def check(self, root, *arguments):
        return subprocess.run([sys.executable, str(SCRIPT), "--root", str(root), *arguments],
                              capture_output=True, text=True)

    def test_includes_downward_and_within_a_folder_pass(self):
        root = self.tree({
            "core/context.h": '#include <vector>\n#include "engine/rungcore.h"\n',
            "files/settings.cpp": '#include "app/files/settings.h"\n#include "app/core/context.h"\n',
            "files/settings.h": "",
            "editing/cells.cpp": '#include "app/files/settings.h"\n#include "app/core/context.h"\n',
            "shell/window/main.cpp": '#include "app/shell/dialogs/about.h"\n#include "app/editing/cells.h"\n',
            "shell/dialogs/about.h": "",
        })
        result = self.check(root, "--map")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("shell/window -> shell/dialogs: 1", result.stdout)
        self.assertIn("editing -> core: 1", result.stdout)

    def test_each_kind_of_wrong_include_is_named_with_its_line(self):
        cases = [
            ('core/context.cpp', '\n#include "app/files/settings.h"\n', "core/context.cpp:2", "core lies below files"),
            ('files/settings.cpp', '#include "app/symbols/library.h"\n', "files/settings.cpp:1", "side by side"),
            ('editing/cells.cpp', '#include "app/shell/dialogs/about.h"\n', "editing/cells.cpp:1",
             "only the shell includes the shell"),
            ('shell/dialogs/about.cpp', '#include "app/shell/window/main_window.h"\n', "about.cpp:1",
             "shell/dialogs lies below shell/window"),
            ('printing/page.cpp', '', "printing/page.cpp", "not in app/layers.txt"),
            ('editing/cells.cpp', '#include "app/dxf/export.h"\n', "editing/cells.cpp:1", "dxf is not in app/layers.txt"),
        ]
        for name, text, where, why in cases:
            with self.subTest(name=name, why=why):
                result = self.check(self.tree({name: text}))
                self.assertEqual(result.returncode, 1)
                self.assertIn(where, result.stderr)
                self.assertIn(why, result.stderr)

    def test_a_folder_of_more_than_thirty_units_fails_and_a_header_with_its_source_counts_once(self):
        thirty = {f"files/unit{n}.{ext}": "" for n in range(30) for ext in ("h", "cpp")}
        self.assertEqual(self.check(self.tree(thirty)).returncode, 0)
        result = self.check(self.tree({**thirty, "files/one_more.h": ""}))
        self.assertEqual(result.returncode, 1)
        self.assertIn("31 units, more than 30", result.stderr)


if __name__ == "__main__":
    unittest.main()
