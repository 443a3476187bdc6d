#!/usr/bin/python3
"""tools/font-subset: the cut font holds every character the game's texts use, and a text the
font cannot show, or a subset that misses a newer text, is reported by file and character."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL = os.path.join(ROOT, "tools", "font-subset")


def run(*args):
    return subprocess.run(["/usr/bin/python3", TOOL, *args], capture_output=True, text=True)


def fixture_root(folder, texts):
    os.makedirs(os.path.join(folder, "assets"), exist_ok=True)
    with open(os.path.join(folder, "assets", "texts.json"), "w", encoding="utf-8") as f:
        json.dump({"label": {"text": texts}}, f, ensure_ascii=False)
    return folder


class FontSubsetTest(unittest.TestCase):
    def test_the_shipped_texts_are_covered_by_their_subset(self):
        with tempfile.TemporaryDirectory() as out:
            font = os.path.join(out, "font.otf")
            made = run("--out", font)
            self.assertEqual(made.returncode, 0, made.stderr)
            checked = run("--check", font)
            self.assertEqual(checked.returncode, 0, checked.stderr)
            # Cut to the texts, the font is a small part of the full one.
            self.assertLess(os.path.getsize(font), 2_000_000)

    def test_a_character_the_font_lacks_is_named_with_its_file(self):
        with tempfile.TemporaryDirectory() as folder:
            root = fixture_root(folder, "出租车 \U0001F695")
            made = run("--root", root, "--out", os.path.join(folder, "font.otf"))
            self.assertEqual(made.returncode, 1)
            self.assertIn("assets/texts.json", made.stderr)
            self.assertIn("U+1F695", made.stderr)

    def test_a_subset_older_than_the_texts_fails_its_check(self):
        with tempfile.TemporaryDirectory() as folder:
            font = os.path.join(folder, "font.otf")
            root = fixture_root(folder, "出租")
            self.assertEqual(run("--root", root, "--out", font).returncode, 0)
            fixture_root(folder, "出租车")
            checked = run("--root", root, "--check", font)
            self.assertEqual(checked.returncode, 1)
            self.assertIn("车 (U+8F66)", checked.stderr)


if __name__ == "__main__":
    unittest.main()
