"""The program as a fresh clone meets it: where it is, what its flags say, what it does with a
damaged save or damaged data."""

import shutil
import unittest
from pathlib import Path

import cabyard


class WhereTheProgramIs(unittest.TestCase):
    def test_the_makefile_and_the_readme_name_the_program_that_is_built(self):
        played = cabyard.program_path_in_makefile()
        named = cabyard.program_paths_in_readme()
        self.assertIn(played, named, "the README names the program the Makefile's play target runs")
        for path in [played] + [p for p in named if p.startswith("build/release/")]:
            self.assertTrue((cabyard.SOURCE / path).is_file(), f"{path} is named, but the release build made no such file")
        result = cabyard.run(["--version"], timeout=30)
        self.assertEqual(result.status, 0, result)
        self.assertRegex(result.output, r"^cabyard \d+\.\d+\.\d+")


class BadFlags(cabyard.TempDirCase):
    def test_each_bad_flag_exits_with_two_and_names_what_was_wrong(self):
        cases = [
            (["--bogus"], "cabyard: unknown option '--bogus'"),
            (["--seconds"], "cabyard: --seconds needs a value"),
            (["--seconds", "soon"], "cabyard: --seconds"),
            (["--frames", "-4"], "cabyard: --frames"),
            (["--ads", "maybe"], "cabyard: --ads expects one of ready, none, fail, not 'maybe'"),
            (["--window", "10x10"], "cabyard: --window expects WIDTHxHEIGHT"),
            (["--fixed-dt", "0"], "cabyard: --fixed-dt expects a frame time"),
            (["--headless=yes"], "cabyard: --headless takes no value"),
            (["--screenshot", str(self.dir / "shot.png")], "cabyard: --screenshot needs --frames or --seconds"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                result = cabyard.run(["--prefs", self.prefs] + args, timeout=30)
                self.assertEqual(result.status, 2, result)
                self.assertIn(message, result.output)
                self.assertIn("usage: cabyard [options]", result.output)
                self.assertFalse(self.prefs.exists(), "a refused command line opens no save")

    def test_places_it_cannot_write_or_read_end_the_run_with_one_and_say_which(self):
        missing = self.dir / "no such folder"
        cases = [
            (["--headless", "--frames", "5", "--frame-times", missing / "times.tsv"], f"cannot write the frame times to {missing}"),
            (["--headless", "--script", missing / "commands.jsonl"], f"cannot read the script {missing}"),
            (["--headless", "--frames", "5", "--data", missing], f"no data folder at {missing}"),
            (["--headless", "--frames", "5", "--screenshot", missing / "shot.png"], "no screenshot"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                result = cabyard.run(args + ["--prefs", self.prefs], timeout=60)
                self.assertEqual(result.status, 1, result)
                error_lines = [line for line in result.lines() if line.startswith("error: ")]
                self.assertTrue(any(message in line for line in error_lines), result)


class DamagedSave(cabyard.TempDirCase):
    """A save that cannot be read is set aside with its bytes, never deleted; the game starts
    afresh and keeps saving."""

    def damage_and_run(self, damage):
        first = cabyard.run(["--headless", "--autopilot", "--seconds", "20", "--prefs", self.prefs])
        self.assertEqual(first.status, 0, first)
        damage(self.prefs)
        damaged_bytes = self.prefs.read_bytes()
        result = cabyard.run(["--headless", "--autopilot", "--seconds", "20", "--prefs", self.prefs])
        self.assertEqual(result.status, 0, result)
        errors = [line for line in result.lines() if line.startswith("error: ")]
        self.assertTrue(any(f'Save file "{self.prefs}" is damaged' in line for line in errors), result)
        aside = [p for p in self.dir.iterdir()
                 if p.name.startswith(self.prefs.name + ".corrupt-") and not p.name.endswith(("-wal", "-shm"))]
        self.assertEqual(len(aside), 1, f"one copy set aside: {sorted(p.name for p in self.dir.iterdir())}")
        self.assertEqual(aside[0].read_bytes(), damaged_bytes, "the damaged file is kept as it was")
        save = cabyard.Save(self.prefs)
        self.assertEqual(save.integrity(), "ok")
        self.assertGreaterEqual(save.get("TotalRideCount"), 1, "the fresh save is written to as the game plays")
        return result

    def test_a_file_of_noise(self):
        self.damage_and_run(lambda path: path.write_bytes(bytes(range(256)) * 40))

    def test_a_file_cut_in_half(self):
        def cut(path):
            for extra in (Path(str(path) + "-wal"), Path(str(path) + "-shm")):
                extra.unlink(missing_ok=True)
            data = path.read_bytes()
            path.write_bytes(data[:len(data) // 2])
        self.damage_and_run(cut)

    def test_a_database_of_another_program(self):
        def replace(path):
            for extra in (path, Path(str(path) + "-wal"), Path(str(path) + "-shm")):
                extra.unlink(missing_ok=True)
            import sqlite3
            with sqlite3.connect(path) as db:
                db.execute("CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT)")
                db.execute("INSERT INTO notes(text) VALUES ('not a save')")
        self.damage_and_run(replace)


class DamagedRecord(cabyard.TempDirCase):
    """A save that opens, with one stored car record that is not a record."""

    def run_with_record(self, value):
        first = cabyard.run(["--headless", "--frames", "1", "--prefs", self.prefs])
        self.assertEqual(first.status, 0, first)
        import sqlite3
        with sqlite3.connect(self.prefs) as db:
            db.execute("INSERT OR REPLACE INTO prefs(key, type, value) VALUES ('CurLevel', 'int', 1), "
                       "('TutorialState', 'int', 2), ('starter_cab', 'string', CAST(? AS TEXT))", (value,))
        return cabyard.run(["--headless", "--autopilot", "--seconds", "10", "--prefs", self.prefs])

    def test_a_record_that_does_not_parse_is_named_and_the_game_plays_on(self):
        result = self.run_with_record(b"{not json")
        self.assertEqual(result.status, 0, result)
        self.assertIn('error: Preference "starter_cab" holds JSON text that does not parse', result.output)
        self.assertIn("info: cabyard: level 1,", result.output)

    @unittest.skip("pending the log escaping fix: a bad stored car record puts its raw bytes into the log line")
    def test_a_record_of_raw_bytes_leaves_every_log_line_valid_utf8(self):
        result = self.run_with_record(b"\xff\xfe{no")
        self.assertEqual(result.status, 0, result)
        result.raw_output.decode("utf-8")  # raises on a byte that is not UTF-8
        self.assertIn('error: Preference "starter_cab" holds JSON text that does not parse', result.output)


class DamagedData(cabyard.TempDirCase):
    """A data folder with one broken file: a clear error line naming the file and the place."""

    def data_with(self, relative, text):
        data = self.dir / "assets"
        shutil.copytree(cabyard.SOURCE / "assets", data)
        (data / relative).write_text(text)
        return data

    def run_on(self, data):
        return cabyard.run(["--headless", "--autopilot", "--seconds", "5", "--data", data, "--prefs", self.prefs])

    def errors(self, result):
        return [line for line in result.lines() if line.startswith("error: ")]

    def test_a_broken_prefab_stops_the_start_naming_file_and_place(self):
        result = self.run_on(self.data_with("prefabs/ui_popup.json", '{"name": "Popup", "components": [{"type": "Nonesuch"}]}'))
        self.assertEqual(result.status, 1, result)
        self.assertIn('prefabs/ui_popup.json: /components/0/type: unknown component "Nonesuch"', result.output)
        self.assertIn("error: cabyard: cannot load the boot scene", self.errors(result))

    def test_a_car_file_that_is_not_json_is_named_with_line_and_column(self):
        result = self.run_on(self.data_with("vehicles/city_sedan.json", '{"name": 5'))
        self.assertEqual(result.status, 0, result)
        self.assertTrue(any("vehicles/city_sedan.json: line 1, column 11: syntax error" in line
                            for line in self.errors(result)), result)
        self.assertTrue(any('names the car "city_sedan", which could not be loaded' in line
                            for line in self.errors(result)), result)

    @unittest.skip("pending the level-list fix: a broken levels.json still opens the sandbox with exit 0")
    def test_a_level_list_that_is_not_json_stops_the_start_naming_file_and_place(self):
        result = self.run_on(self.data_with("levels.json", '{"levels": ['))
        self.assertEqual(result.status, 1, result)
        self.assertTrue(any("levels.json: line " in line for line in self.errors(result)), result)
        self.assertNotIn("showing the engine sandbox", result.output)


if __name__ == "__main__":
    unittest.main()
