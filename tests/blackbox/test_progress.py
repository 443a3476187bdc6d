"""Progress as a player keeps it: the first launch through the tutorial, a restart mid-level, and
a program killed at any moment."""

import random
import subprocess
import time
import unittest

import cabyard

TUTORIAL_STATES = ["SGameTutorialCityLoad", "SGameTutorialCity", "SGameTutorialGarageLoad",
                   "SGameTutorialGarage", "SGameCityLoad", "SGameCityPlay"]
# States a game stands in once it has loaded, ready for the player.
PLAYING_STATES = {"SGameGaragePlay", "SGameCityPlay", "SGameTutorialCity", "SGameTutorialGarage",
                  "SGameGarageDialog", "SGameCityRechargeOffer"}


def game_states(output):
    """The game model's state changes, in order, from an --fsm-log run."""
    states = []
    for line in output.splitlines():
        if "ModelGame" in line and "=> " in line:
            states.append(line.rsplit("=> ", 1)[1].strip())
    return states


def hud_balance(driven):
    """The balance the heads-up display shows the player, wherever the game stands."""
    for hud in ("Garage Interface", "City Interface", "Tutorial Interface"):
        reply = driven.send("observable", path=hud, name="Balance")
        if reply.get("ok") and reply.get("value") is not None:
            return reply["value"]
    raise AssertionError("no heads-up display shows a balance")


def wait_until_playing(driven, limit_seconds=20):
    for _ in range(int(limit_seconds / 0.5)):
        state = driven.ok("state")
        if state["state"] in PLAYING_STATES:
            return state
        driven.ok("seconds", s=0.5)
    raise AssertionError(f"the game never got to a playing state: {driven.ok('state')}")


class FirstLaunchAndRestart(cabyard.TempDirCase):
    def test_a_first_launch_plays_the_tutorial_into_level_one_and_a_restart_resumes_there(self):
        shot = self.dir / "town.png"
        first = cabyard.run(["--headless", "--autopilot", "--fsm-log", "--seconds", "150", "--window", "360x780",
                             "--screenshot", shot, "--prefs", self.prefs])
        self.assertEqual(first.status, 0, first)
        states = game_states(first.output)
        positions = [states.index(s) if s in states else -1 for s in TUTORIAL_STATES]
        self.assertNotIn(-1, positions, f"states seen: {states}")
        self.assertEqual(positions, sorted(positions), f"the tutorial's scenes in order: {states}")
        width, height, colours = cabyard.png_size_and_colours(shot)
        self.assertEqual(width * 780, height * 360, f"a {width}x{height} picture of a 360x780 window")
        self.assertGreater(colours, 8, "the town is drawn, not a blank frame")

        save = cabyard.Save(self.prefs)
        self.assertEqual(save.integrity(), "ok")
        stored = save.values()
        self.assertEqual(stored["CurLevel"], 1)
        self.assertEqual(stored["TutorialState"], 2)
        self.assertGreaterEqual(stored["TotalRideCount"], 2, "the tutorial's drive and level 1's")

        # Killed mid-level: the next launch opens level 1 with the same coins, and plays on.
        with cabyard.Driven(["--headless", "--fsm-log", "--prefs", self.prefs]) as driven:
            state = wait_until_playing(driven)
            self.assertEqual(state["level"], 1)
            self.assertFalse(state["state"].startswith("SGameTutorial"), state)
            self.assertGreaterEqual(hud_balance(driven), stored["Balance"])
            self.assertEqual(driven.ok("pref", key="TotalRideCount")["value"], stored["TotalRideCount"])
            second = driven.close()
        self.assertEqual(second.status, 0, second)
        self.assertFalse(any(s.startswith("SGameTutorial") for s in game_states(second.output)), second)


class KilledAtAnyMoment(cabyard.TempDirCase):
    KILLS = 20

    def test_a_save_killed_twenty_times_opens_whole_at_the_same_level_with_nothing_lost(self):
        seed = random.randrange(1 << 30)
        rng = random.Random(seed)
        previous = {"CurLevel": 0, "TutorialState": 0, "TotalRideCount": 0}
        levels_seen = set()
        for kill in range(self.KILLS):
            context = f"kill {kill + 1} of {self.KILLS} (seed {seed})"
            process = subprocess.Popen([str(cabyard.program()), "--headless", "--autopilot", "--seconds", "100000",
                                        "--prefs", str(self.prefs)], env=cabyard.environment(), cwd=cabyard.SOURCE,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(0.05, 1.2))
            self.assertIsNone(process.poll(), f"{context}: the run ended by itself")
            cabyard.kill_hard(process)
            if not self.prefs.exists():
                continue  # killed before the save was made
            save = cabyard.Save(self.prefs)
            self.assertEqual(save.integrity(), "ok", context)
            stored = save.values()
            for key, before in previous.items():
                self.assertGreaterEqual(stored.get(key, 0), before, f"{context}: {key} went backwards")
            previous = {key: stored.get(key, 0) for key in previous}
            levels_seen.add(previous["CurLevel"])

            with cabyard.Driven(["--headless", "--prefs", self.prefs]) as driven:
                state = wait_until_playing(driven)
                self.assertEqual(state["level"], stored.get("CurLevel", 0), f"{context}: resumed another level")
                # The tutorial starts its scene over on a restart, coins included; past it, every
                # coin stored is there again.
                if stored.get("TutorialState", 0) == 2 and "Balance" in stored:
                    self.assertGreaterEqual(hud_balance(driven), stored["Balance"], f"{context}: coins lost")
                reopened = driven.close()
            self.assertEqual(reopened.status, 0, f"{context}: {reopened}")
            self.assertNotIn("is damaged", reopened.output, context)
            # The reopening itself wrote to the save: what it holds now is the floor for the next kill.
            stored = cabyard.Save(self.prefs).values()
            previous = {key: stored.get(key, 0) for key in previous}
        self.assertGreaterEqual(previous["CurLevel"], 1, f"the runs got past the tutorial (seed {seed})")


if __name__ == "__main__":
    unittest.main()
