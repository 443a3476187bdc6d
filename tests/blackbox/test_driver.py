"""The driver's reading commands, through the program: state, observable, pref, frame-times,
dialogs; bad arguments answer ok:false and the run goes on."""

import unittest

import cabyard

READERS = {"state", "observable", "pref", "frame-times", "dialogs"}


class DriverReads(cabyard.TempDirCase):
    def start_in_garage(self, balance=120):
        setup = cabyard.run(["--headless", "--frames", "1", "--prefs", self.prefs], timeout=60)
        self.assertEqual(setup.status, 0, setup)
        cabyard.Save(self.prefs).write({"CurLevel": 1, "TutorialState": 2, "Balance": balance, "Blackbox.Ratio": 0.25,
                                        "Blackbox.Note": "a note"})
        driven = cabyard.Driven(["--headless", "--prefs", self.prefs])
        for _ in range(40):
            if driven.ok("state")["state"] == "SGameGaragePlay":
                driven.ok("seconds", s=1.5)  # the splash screen fades out
                return driven
            driven.ok("seconds", s=0.25)
        self.fail(f"the garage never opened: {driven.ok('state')}")

    def test_the_game_reads_back_as_it_stands(self):
        with self.start_in_garage(balance=120) as driven:
            self.assertLessEqual(READERS, set(driven.ok("commands")["commands"]))
            state = driven.ok("state", path="Player")
            self.assertEqual((state["state"], state["level"]), ("SGameGaragePlay", 1))
            self.assertEqual(state["machine"], "ModelPlayerGarage")
            self.assertTrue(state["objectState"].startswith("SPlayerGarage"), state)

            balance = driven.ok("observable", path="Garage Interface", name="Balance")
            self.assertEqual((balance["model"], balance["type"], balance["value"]), ("ModelGarageUI", "int", 120))
            self.assertIs(driven.ok("observable", path="Garage Interface", name="Visible")["value"], True)

            self.assertEqual(driven.ok("pref", key="Balance"), {"ok": True, "key": "Balance", "exists": True,
                                                                "type": "int", "value": 120})
            self.assertEqual(driven.ok("pref", key="Blackbox.Ratio")["type"], "float")
            self.assertAlmostEqual(driven.ok("pref", key="Blackbox.Ratio")["value"], 0.25)
            self.assertEqual(driven.ok("pref", key="Blackbox.Note"), {"ok": True, "key": "Blackbox.Note", "exists": True,
                                                                      "type": "string", "value": "a note"})
            self.assertEqual(driven.ok("pref", key="Nothing.Here"), {"ok": True, "key": "Nothing.Here", "exists": False})

            hud = [d for d in driven.ok("dialogs")["dialogs"] if "Garage Interface" in d["path"]]
            self.assertEqual(len(hud), 1)
            office = [c for c in hud[0]["controls"] if c["path"].endswith("/Office")]
            self.assertEqual(len(office), 1)
            self.assertTrue(office[0]["reaches"], office[0])
            x, y, w, h = office[0]["rect"]
            self.assertEqual(office[0]["centre"], [x + w / 2, y + h / 2])

            driven.ok("frame-times")
            driven.ok("frames", n=90)
            times = driven.ok("frame-times")
            self.assertEqual(times["count"], 90)
            self.assertGreaterEqual(times["longest_ms"], times["mean_ms"])
            self.assertEqual(times["longest_state"], "SGameGaragePlay")
            self.assertEqual(driven.ok("frame-times")["count"], 0, "each call counts from the one before")
            self.assertEqual(driven.close().status, 0)

    def test_bad_arguments_answer_not_ok_and_the_run_goes_on(self):
        cases = [
            ({"cmd": "state", "path": "No Such Thing"}, 'no object at "No Such Thing"'),
            ({"cmd": "state", "path": "Garage Interface"}, "runs no state machine"),
            ({"cmd": "state", "path": 7}, '"path" must be a string'),
            ({"cmd": "observable", "path": "Garage Interface"}, 'missing argument "name"'),
            ({"cmd": "observable", "path": "Garage Interface", "name": "Nope"}, 'ModelGarageUI publishes no property "Nope"'),
            ({"cmd": "observable", "path": "Boot", "name": "Visible"}, 'no model hosts "Boot"'),
            ({"cmd": "pref"}, 'missing argument "key"'),
            ({"cmd": "pref", "key": ""}, '"key" must name a preference'),
            ({"cmd": "pref", "key": ["Balance"]}, '"key" must be a string'),
        ]
        with self.start_in_garage() as driven:
            for command, error in cases:
                with self.subTest(command=command):
                    cmd = command.pop("cmd")
                    reply = driven.send(cmd, **command)
                    self.assertIs(reply["ok"], False, reply)
                    self.assertIn(error, reply["error"])
            self.assertEqual(driven.ok("state")["state"], "SGameGaragePlay")
            self.assertEqual(driven.close().status, 0)

    def test_the_sandbox_runs_no_game_state(self):
        with cabyard.Driven(["--headless", "--scene", "sandbox", "--prefs", self.prefs]) as driven:
            driven.ok("frames", n=10)
            self.assertEqual(driven.ok("state"), {"ok": True, "state": "none", "level": None})
            self.assertEqual(driven.ok("frame-times")["longest_state"], "none")
            self.assertEqual(driven.close().status, 0)

    def test_frame_times_file_has_a_line_for_every_frame(self):
        times = self.dir / "times.tsv"
        result = cabyard.run(["--headless", "--frames", "90", "--frame-times", times, "--prefs", self.prefs])
        self.assertEqual(result.status, 0, result)
        lines = times.read_text().splitlines()
        self.assertEqual(lines[0], "frame\twall_ms\tstate")
        rows = [line.split("\t") for line in lines[1:]]
        self.assertEqual([int(row[0]) for row in rows], list(range(1, 91)))
        self.assertTrue(all(float(row[1]) >= 0 for row in rows))
        self.assertTrue(all(row[2].startswith("SGame") for row in rows), {row[2] for row in rows})


if __name__ == "__main__":
    unittest.main()
