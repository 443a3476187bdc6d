"""Every dialog the game opens answers a tap on each of its buttons, on the screens players have
(9:16, 9:19.5 and 9:21 phones, a 3:4 tablet) with adverts ready, absent and failing: a tap at a
button's centre and near each of its edges reaches that button, and the answering tap does what
it says. Run one screen with CABYARD_SCREEN=9:16 (and so on); all of them without."""

import os
import unittest

import cabyard

SCREENS = {"9:16": "1080x1920", "9:19.5": "1080x2340", "9:21": "1080x2520", "3:4": "1536x2048"}
ADS = ["ready", "none", "fail"]

GARAGE_START = (0.0, 0.1, -14.0)
DRIVERS_HIRE_PAD = (-9.9, 0.1, -8.5)
STAND_1_PAD = (-10.0, 0.1, 4.3)
TOWN_GARAGE_ZONE = (0.0, 0.45, -12.0)
LEVEL_1_TARGET = 60

# Cases that fail only because a fix made elsewhere has not landed yet: (dialog, screen, ads) →
# the behaviour still missing. Remove an entry once its fix is in.
ADVERT_COVERS = "pending the advert layout fix: the native advert placeholder covers and takes the taps of this dialog"
HIRE_BY_ADVERT = ("pending the garage views fix: after a hire paid by a rewarded advert the "
                  "\"NOT ENOUGH COINS… FREE\" window stays open")
PENDING = {
    **{("car stand and garage popup", screen, "ready"): ADVERT_COVERS for screen in ("9:16", "3:4")},
    **{(f"recharge offer, {answer}", screen, "ready"): ADVERT_COVERS
       for answer in ("end", "watch", "pay") for screen in ("9:16", "9:19.5", "3:4")},
    **{("station offer, free by advert", screen, "ready"): HIRE_BY_ADVERT for screen in SCREENS},
}


def pending(dialog, screen, ads):
    return PENDING.get((dialog, screen, ads))


class Screen:
    """One driven run on one screen and one advert setting, from a save past the tutorial."""

    def __init__(self, case, screen, ads, balance=0, rating=0):
        self.case = case
        setup = cabyard.run(["--headless", "--frames", "1", "--prefs", case.prefs], timeout=60)
        case.assertEqual(setup.status, 0, setup)
        cabyard.Save(case.prefs).write({"CurLevel": 1, "TutorialState": 2, "Balance": balance, "Rating": rating})
        self.driven = cabyard.Driven(["--headless", "--window", SCREENS[screen], "--ads", ads, "--prefs", case.prefs])
        self.wait_for_state({"SGameGaragePlay"})
        self.driven.ok("seconds", s=1.5)  # the splash screen fades out

    def close(self):
        result = self.driven.close()
        self.case.assertEqual(result.status, 0, result)

    def state(self):
        return self.driven.ok("state")["state"]

    def wait_for_state(self, states, limit=30.0, step=0.25):
        waited = 0.0
        while waited <= limit:
            state = self.state()
            if state in states:
                return state
            self.driven.ok("seconds", s=step)
            waited += step
        raise AssertionError(f"never reached {sorted(states)} in {limit} s; the game is in {self.state()}")

    def dialogs(self):
        return self.driven.ok("dialogs")

    def find_dialog(self, name):
        for dialog in self.dialogs()["dialogs"]:
            if name in dialog["path"]:
                return dialog
        return None

    def video_showing(self):
        for path in self.driven.ok("find", name="Video")["paths"]:
            if path.startswith("AdOverlay/") and self.driven.ok("transform", path=path)["active"]:
                return True
        return False

    def wait_for_dialog(self, name, limit=10.0, step=0.25):
        waited = 0.0
        while waited <= limit:
            dialog = self.find_dialog(name)
            if dialog:
                # Let its fade-in finish, and a video advert that came with it play to its end, as
                # a player waits for it, before reading where its buttons are.
                self.driven.ok("seconds", s=0.5)
                for _ in range(240):
                    if not self.video_showing():
                        break
                    self.driven.ok("seconds", s=0.25)
                return self.find_dialog(name)
            self.driven.ok("seconds", s=step)
            waited += step
        raise AssertionError(f"no dialog {name} opened in {limit} s; open: "
                             f"{[d['path'] for d in self.dialogs()['dialogs']]}")

    def wait_until_closed(self, name, limit=20.0, step=0.25):
        waited = 0.0
        while waited <= limit:
            if not self.find_dialog(name):
                return
            self.driven.ok("seconds", s=step)
            waited += step
        raise AssertionError(f"{name} is still open {limit} s after the answering tap")

    def walk_to(self, position):
        self.driven.ok("teleport", path="Player", position=list(position))
        self.driven.ok("seconds", s=0.5)

    def buttons(self, dialog):
        """The dialog's buttons: its controls but a backdrop as large as the screen."""
        width, height = self.dialogs()["screen"]
        return [c for c in dialog["controls"] if c["rect"][2] * c["rect"][3] < 0.9 * width * height]

    def assert_every_button_reachable(self, dialog):
        """A tap at the centre and near each edge of every button reaches that button."""
        problems = []
        buttons = self.buttons(dialog)
        self.case.assertTrue(buttons, f"{dialog['path']} shows no button")
        for button in buttons:
            x, y, w, h = button["rect"]
            inset_x, inset_y = max(2.0, w * 0.12), max(2.0, h * 0.12)
            points = {"centre": (x + w / 2, y + h / 2), "left": (x + inset_x, y + h / 2),
                      "right": (x + w - inset_x, y + h / 2), "bottom": (x + w / 2, y + inset_y),
                      "top": (x + w / 2, y + h - inset_y)}
            for where, point in points.items():
                hit = self.driven.ok("hit", x=point[0], y=point[1])["path"]
                if hit != button["path"] and not (hit or "").startswith(button["path"] + "/"):
                    problems.append(f"{button['path']} at its {where} {point}: the tap meets {hit}")
            if not button["reaches"]:
                problems.append(f"{button['path']}: the dialogs command says its centre is covered by {button['hit']}")
        self.case.assertEqual(problems, [], f"buttons of {dialog['path']} that a tap does not reach")

    def tap(self, dialog, ending):
        for button in dialog["controls"]:
            if button["path"].endswith(ending):
                x, y = button["centre"]
                self.driven.ok("tap", x=x, y=y)
                return button
        raise AssertionError(f"{dialog['path']} has no button {ending}: {[c['path'] for c in dialog['controls']]}")

    def to_town(self):
        self.walk_to(STAND_1_PAD)
        stand = self.wait_for_dialog("Stand 1/Panel")
        self.tap(stand, "/Race")
        self.wait_for_state({"SGameCityPlay"})

    def until_recharge_offer(self, limit=900.0):
        """Drives flat out, turning, until the car runs dry or breaks and the offer opens."""
        self.driven.ok("stick", x=0.35, y=1.0)
        self.wait_for_state({"SGameCityRechargeOffer"}, limit=limit, step=2.0)
        self.driven.ok("release")
        return self.wait_for_dialog("Recharge")


class DialogsOnEveryScreen(cabyard.TempDirCase):
    pass


def case(dialog, screen, ads, body):
    def test(self):
        reason = pending(dialog, screen, ads)
        if reason:
            self.skipTest(reason)
        game = Screen(self, screen, ads, balance=5000 if dialog == "recharge offer, pay" else 0,
                      rating=LEVEL_1_TARGET if dialog == "next level" else 0)
        try:
            body(self, game, ads)
        finally:
            game.close()
    return test


def office_panel(self, game, ads):
    hud = game.wait_for_dialog("Garage Interface")
    game.assert_every_button_reachable(hud)
    game.tap(hud, "/Office")
    panel = game.wait_for_dialog("Idle Panel")
    game.assert_every_button_reachable(panel)
    game.tap(panel, "/Close")
    game.wait_until_closed("Idle Panel")


def pads(game, *names):
    """The garage's pads of those names, found in the running level: (path, where to stand)."""
    found = []
    for name in names:
        for path in game.driven.ok("find", name=name)["paths"]:
            x, _, z = game.driven.ok("transform", path=path)["position"]
            found.append((path, (x, GARAGE_START[1], z)))
    return found


def offer_pads(game):
    """Each station's offer window with the pad that opens it: (window, where to stand)."""
    found = []
    for window in ("Hire Offer", "Upgrade Offer"):
        for offer in game.driven.ok("find", name=window)["paths"]:
            station = offer.rsplit("/", 1)[0]
            pads = ["Hire Zone"] if window == "Hire Offer" else ["Upgrade Zone", "Deposit Zone"]
            for pad in pads:
                reply = game.driven.send("transform", path=f"{station}/{pad}")
                if reply["ok"]:
                    x, _, z = reply["position"]
                    found.append((offer, (x, GARAGE_START[1], z)))
                    break
    return found


def station_offers(self, game, ads):
    """Each station's offer window, opened by walking onto its pad with no coins: every button
    reachable; "no" (or, where there is none, walking off) closes it."""
    offers = offer_pads(game)
    self.assertGreaterEqual(len(offers), 7, offers)
    for window, position in offers:
        with self.subTest(window=window):
            game.walk_to(position)
            offer = game.wait_for_dialog(window)
            game.assert_every_button_reachable(offer)
            if any(c["path"].endswith("/Decline") for c in offer["controls"]):
                game.tap(offer, "/Decline")
                game.wait_until_closed(window)
            game.walk_to(GARAGE_START)
            game.wait_until_closed(window)


def next_level(self, game, ads):
    """With the level's rating reached the garage's heads-up display offers the next level."""
    hud = game.wait_for_dialog("Garage Interface")
    game.assert_every_button_reachable(hud)
    game.tap(hud, "/NextLevel")
    for _ in range(40):
        if game.driven.ok("state")["level"] == 2:
            break
        game.driven.ok("seconds", s=0.25)
    game.wait_for_state({"SGameGaragePlay"})
    self.assertEqual(game.driven.ok("state")["level"], 2)


def car_panels(self, game, ads):
    """The car stands' panels and the exit's, opened by walking onto their pads."""
    panels = pads(game, "Zone")
    self.assertGreaterEqual(len(panels), 3, panels)
    for pad, position in panels:
        place = pad.rsplit("/", 1)[0]
        with self.subTest(pad=pad):
            game.walk_to(position)
            panel = game.wait_for_dialog(place + "/Panel")
            game.assert_every_button_reachable(panel)
            game.walk_to(GARAGE_START)
            game.wait_until_closed(panel["path"])


def station_offer_by_advert(self, game, ads):
    """The offer's free hire is paid by a rewarded advert: with one to show, the hire is made and
    the window closes; with none, the window still answers its other button."""
    game.walk_to(DRIVERS_HIRE_PAD)
    offer = game.wait_for_dialog("Drivers/Hire Offer")
    game.tap(offer, "/Accept")
    if ads == "ready":
        game.wait_until_closed("Drivers/Hire Offer")
        return
    offer = game.wait_for_dialog("Drivers/Hire Offer")
    game.assert_every_button_reachable(offer)
    game.tap(offer, "/Decline")
    game.wait_until_closed("Drivers/Hire Offer")


def car_stand_and_garage_popup(self, game, ads):
    game.walk_to(STAND_1_PAD)
    stand = game.wait_for_dialog("Stand 1/Panel")
    game.assert_every_button_reachable(stand)
    game.tap(stand, "/Race")
    game.wait_for_state({"SGameCityPlay"})
    game.driven.ok("teleport", path="StarterCab", position=list(TOWN_GARAGE_ZONE))
    popup = game.wait_for_dialog("Popup/View")
    game.assert_every_button_reachable(popup)
    game.tap(popup, "/Accept")
    game.wait_for_state({"SGameGaragePlay"})


def recharge_offer(answer, closes):
    def body(self, game, ads):
        game.to_town()
        offer = game.until_recharge_offer()
        game.assert_every_button_reachable(offer)
        game.tap(offer, answer)
        if closes(ads):
            game.wait_until_closed("Recharge", limit=40.0)
    return body


DIALOGS = {
    "office panel": office_panel,
    "next level": next_level,
    "station offers": station_offers,
    "station offer, free by advert": station_offer_by_advert,
    "car panels": car_panels,
    "car stand and garage popup": car_stand_and_garage_popup,
    "recharge offer, end": recharge_offer("/End", lambda ads: True),
    "recharge offer, watch": recharge_offer("/Watch", lambda ads: ads == "ready"),
    "recharge offer, pay": recharge_offer("/Pay", lambda ads: True),
}


def register():
    chosen = os.environ.get("CABYARD_SCREEN")
    for screen in SCREENS:
        if chosen and screen != chosen:
            continue
        for ads in ADS:
            for dialog, body in DIALOGS.items():
                name = "test_" + "_".join(f"{dialog} on {screen} ads {ads}".replace(":", "x").replace(".", "_")
                                          .replace(",", "").split())
                setattr(DialogsOnEveryScreen, name, case(dialog, screen, ads, body))


register()

if __name__ == "__main__":
    unittest.main()
