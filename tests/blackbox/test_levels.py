"""The first levels as the autopilot plays them from a fresh save, in the shipped program."""

import re
import unittest

import cabyard

# Error lines a purchase the bot cannot afford writes, as a player's would.
REFUSALS = {"error: Insufficient funds", "error: Invalid payment amount"}
PACING = re.compile(r"pacing: level +(\d+) done in +([\d.]+) min")


class FirstLevels(cabyard.TempDirCase):
    def test_within_an_hour_from_a_fresh_save_the_tutorial_and_levels_one_to_three_are_done(self):
        """No wait of the bot holds it for good, each level takes a player's while, and nothing
        goes wrong on the way. The run stops once level 4 begins."""
        result = cabyard.run(["--headless", "--autopilot", "--pacing", "--until-level", "4", "--seconds", "3600",
                              "--prefs", self.prefs])
        self.assertEqual(result.status, 0, result)
        finished = {int(level): float(minutes) for level, minutes in PACING.findall(result.output)}
        for level in range(4):
            self.assertIn(level, finished, result)
        self.assertLessEqual(sum(finished[level] for level in range(4)), 60.0, result)
        for level in range(1, 4):
            with self.subTest(level=level):
                self.assertGreaterEqual(finished[level], 6.0, result)
                self.assertLessEqual(finished[level], 15.0, result)
        save = cabyard.Save(self.prefs)
        self.assertEqual(save.integrity(), "ok")
        self.assertEqual(save.get("TutorialState"), 2)
        self.assertEqual(save.get("CurLevel"), 4)
        errors = [line for line in result.lines() if line.startswith("error:") and line not in REFUSALS]
        self.assertEqual(errors, [], result)


if __name__ == "__main__":
    unittest.main()
