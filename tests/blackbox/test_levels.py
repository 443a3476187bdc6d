"""The first levels as the autopilot plays them from a fresh save, in the shipped program."""

import json
import re
import unittest

import cabyard

# Error lines a purchase the bot cannot afford writes, as a player's would.
REFUSALS = {"error: Insufficient funds", "error: Invalid payment amount"}
PACING = re.compile(r"pacing: level +(\d+) done in +([\d.]+) min")
COINS_AT_END = re.compile(r"pacing: level +(\d+) done in .*? (-?\d+) coins at the end")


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
        # The report's coins are what the next level starts with: the purchase that completed
        # level 3 is paid, and the run stopped as level 4 began.
        coins = {int(level): int(amount) for level, amount in COINS_AT_END.findall(result.output)}
        self.assertEqual(coins.get(3), save.get("Balance"), result)
        errors = [line for line in result.lines() if line.startswith("error:") and line not in REFUSALS]
        self.assertEqual(errors, [], result)


def read_asset(name):
    return json.loads((cabyard.SOURCE / "assets" / name).read_text(encoding="utf-8"))


def goal_display(garage):
    """The name of the car model the garage's exit shows."""
    found = []

    def walk(node):
        if isinstance(node, dict):
            if node.get("type") == "ModelGarageTarget":
                found.append(read_asset(f"prefabs/{node['template']}.json")["name"])
            for value in node.values():
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)

    walk(garage)
    assert len(found) == 1, f"one exit in the garage, not {found}"
    return found[0]


class TheLastLevel(cabyard.TempDirCase):
    def test_the_last_garage_and_the_one_past_it_show_their_goal_car_at_the_exit(self):
        """The last level's goal car is sold by no later garage; its exit still shows and sells it,
        also when the level plays again after the end of the list."""
        first = cabyard.run(["--headless", "--frames", "3", "--prefs", self.prefs])
        self.assertEqual(first.status, 0, first)
        levels = read_asset("levels.json")["levels"]
        exit_car = goal_display(read_asset(f"prefabs/{levels[-1]['garage']}.json"))
        for level in (len(levels) - 1, len(levels)):
            with self.subTest(level=level):
                cabyard.Save(self.prefs).write({"CurLevel": level, "TutorialState": 2})
                with cabyard.Driven(["--headless", "--prefs", self.prefs]) as driven:
                    driven.ok("seconds", s=2)
                    state = driven.ok("state")
                    exits = driven.ok("find", name="Exit")["paths"]
                    cars = [path for path in driven.ok("find", name=exit_car)["paths"]
                            if path.startswith(tuple(exits))]
                    result = driven.close()
                self.assertEqual(state["state"], "SGameGaragePlay", state)
                self.assertEqual(len(exits), 1, exits)
                self.assertEqual(len(cars), 1, f"the exit shows the goal car: {cars}")
                errors = [line for line in result.lines() if line.startswith("error:")]
                self.assertEqual(errors, [], result)


if __name__ == "__main__":
    unittest.main()
