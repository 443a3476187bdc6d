# Writes the level templates that assets/levels.json names: garage_<level>.json and
# city_<level>.json. Each places its scenery (env_*.json, written by environments.py) and the
# stations, stands, customers, traffic and interfaces of the scene. Run from the repository root
# after environments.py.
import json
import random

import traffic
from economy import GOALS, LEVELS
from environments import BLOCK, HALL_BAYS, PITCH, bay_x, block_centre, hall_width
from towns import TOWNS, kerb_on_through_street

# ----------------------------------------------------------------------------------------------
# The city


def kerb_points(town, garage_block, rng, per_block):
    """Customer points on the pavements, at the kerb halfway along a block's side; none by the
    river, where no street leads, nor on blocks beyond the town's reach from the depot."""
    reach = town.get("reach", max(town["cols"], town["rows"]))
    sides = [(0, -1), (1, 0), (0, 1), (-1, 0)]
    points = []
    for ix in range(town["cols"]):
        for iz in range(town["rows"]):
            if (ix, iz) == garage_block:
                continue
            if max(abs(ix - garage_block[0]), abs(iz - garage_block[1])) > reach:
                continue
            cx, cz = block_centre(ix, iz)
            for sx, sz in rng.sample(sides, per_block):
                if not kerb_on_through_street(town, ix, iz, (sx, sz)):
                    continue
                along = rng.uniform(-8, 8)
                edge = BLOCK / 2 - 1.2
                x = cx + sx * edge + (along if sx == 0 else 0)
                z = cz + sz * edge + (along if sz == 0 else 0)
                # The customer faces the street.
                yaw = {(0, -1): 180, (1, 0): 90, (0, 1): 0, (-1, 0): 270}[(sx, sz)]
                points.append(([round(x, 2), 0.15, round(z, 2)], yaw))
    return points


def walking_routes(cols, rows, garage_block, rng, count):
    """Loops round blocks on the pavement, between the buildings and the kerb."""
    blocks = [(ix, iz) for ix in range(cols) for iz in range(rows) if (ix, iz) != garage_block]
    routes = []
    for n, (ix, iz) in enumerate(rng.sample(blocks, min(count, len(blocks)))):
        cx, cz = block_centre(ix, iz)
        e = BLOCK / 2 - 2.6
        loop = [[-e, 0, -e], [e, 0, -e], [e, 0, e], [-e, 0, e]]
        if rng.random() < 0.5:
            loop.reverse()
        routes.append({"name": "Walkers %d" % (n + 1), "transform": {"position": [cx, 0.15, cz]},
                       "components": [{"type": "ZNpcRoute", "template": "pedestrian", "count": 2,
                                       "points": loop}]})
    return routes


def street_props(cols, rows, garage_block, rng, count, avoid):
    kinds = ["prop_cone", "prop_bin", "prop_bench", "prop_hydrant", "prop_barrier"]
    blocks = [(ix, iz) for ix in range(cols) for iz in range(rows) if (ix, iz) != garage_block]
    props = []
    while len(props) < count:
        ix, iz = rng.choice(blocks)
        cx, cz = block_centre(ix, iz)
        side = rng.choice([(0, -1), (1, 0), (0, 1), (-1, 0)])
        along = rng.uniform(-11, 11)
        edge = BLOCK / 2 - 1.0
        x = cx + side[0] * edge + (along if side[0] == 0 else 0)
        z = cz + side[1] * edge + (along if side[1] == 0 else 0)
        if any(abs(x - p[0]) < 4 and abs(z - p[2]) < 4 for p in avoid):
            continue
        yaw = {(0, -1): 0, (1, 0): 90, (0, 1): 180, (-1, 0): 270}[side]
        props.append({"template": rng.choice(kinds), "name": "Prop %d" % (len(props) + 1),
                      "transform": {"position": [round(x, 2), 0.15, round(z, 2)], "rotation": [0, yaw, 0]}})
        avoid.append([x, 0, z])
    return props


# The durability a careful ride may lose unless the town says otherwise: a wall hit costs 0.1 (the
# car's collisionDamage), so the third hit of a ride loses it.
CAREFUL_RIDE_DAMAGE = 0.25


def city(level, town, tutorial):
    cols, rows = town["cols"], town["rows"]
    rng = random.Random(town["seed"])
    garage_block = (0, 0)
    gx, gz = block_centre(*garage_block)
    # The depot's door faces the street on the block's south side.
    zone = [gx, 0.15, gz - 12.0]
    spawn = [gx + 8.0, 0.6, gz - BLOCK / 2 - 3.5]
    if tutorial:
        # The first ride is short and in plain sight: pick up round the first corner, drop off
        # one block further on.
        px, pz = block_centre(1, 0)
        dx, dz = block_centre(1, 1)
        points = [([px - BLOCK / 2 + 1.2, 0.15, pz - 4.0], 270), ([dx - BLOCK / 2 + 1.2, 0.15, dz + 2.0], 270)]
    else:
        points = kerb_points(town, garage_block, rng, town.get("perBlock", 2))
    pick = {"name": "Pick System",
            "components": [dict({"type": "PickSystem", "isTutorial": tutorial, "maxDamage": CAREFUL_RIDE_DAMAGE},
                                **(town["rides"] or {}))],
            "children": [{"template": "customer_point", "name": "Point %d" % (i + 1),
                          "transform": {"position": p, "rotation": [0, yaw, 0]}}
                         for i, (p, yaw) in enumerate(points)]
                        + [{"template": "customer", "name": "Customer",
                            "transform": {"position": points[0][0]}}]}
    avoid = [p for p, _ in points] + [zone, spawn]
    scenery = "env_city_%s" % town["name"]
    children = [
        {"template": scenery, "name": "Scenery"},
        {"name": "Spawn", "transform": {"position": spawn, "rotation": [0, 90, 0]}},
        {"template": "zone_garage", "name": "Garage Zone", "transform": {"position": zone}},
        pick,
        {"name": "Traffic", "children": walking_routes(cols, rows, garage_block, rng, town["walkers"])
                                        + street_props(cols, rows, garage_block, rng, town["props"], avoid)
                                        + traffic.town_routes(scenery, [(zone[0], zone[2]), (spawn[0], spawn[2])],
                                                              town["seed"])},
        music("music_city"),
        {"template": "ui_city", "name": "City Interface"},
        ride_counter([0.5, 0], [0, 150]),  # above the advert banner's strip
        {"template": "ui_recharge", "name": "Recharge Offer"},
    ]
    if tutorial:
        # The tutorial's arrow rides on whichever car the player drives, placed after the level.
        children.append({"template": "tutorial_arrow", "name": "Tutorial Arrow",
                         "components": [{"type": "ZRideWithPlayerCar"}]})
        children += tutorial_service([
            # Tasks without a target leave the rides running; the compass follows the ride.
            ("CustomerPick", "A customer is waiting round the corner: follow the arrow to the green ring", None),
            ("CustomerDrop", "Take the customer to the yellow ring", None),
            ("Impossible", "Well done! Drive back to the garage", "Garage Zone"),
        ])
    return {"name": "City " + level, "components": [{"type": "ModelLevelCity", "spawnPoint": "Spawn"}],
            "children": children}


# ----------------------------------------------------------------------------------------------
# The garage

def stations(half):
    """Template, name, position and yaw of each station in a hall `half` units from the middle to
    a side wall: staff desks down the left wall, the lot and the mechanics' bay down the right,
    the cashier by the door, where every visit starts and ends."""
    wall = half - 3.5
    return [
        ("station_cashier", "Cashier", [-(half - 6.0), 0, -15.0], 90),
        ("station_driver", "Drivers", [-wall, 0, -7.0], 90),
        ("station_dispatcher", "Dispatchers", [-wall, 0, -0.5], 90),
        ("station_mechanic", "Mechanics", [wall, 0, -0.5], 270),
        ("station_parking", "Parking", [wall, 0, -7.0], 270),
    ]


def tutorial_unlocks(tasks):
    """The tutorial step from which each of the garage's stations and stands shows: what a task
    points at shows from that task on, everything else from the last task on, so all is there
    once the lesson is over (and later garages carry no tutorial, so all is there from the start)."""
    steps = {}
    for step, (_, _, target) in enumerate(tasks, 1):
        if target:
            steps.setdefault(target.split("/")[0], step)
    return lambda name: steps.get(name, len(tasks))


def garage(level, cars, goal, tutorial, tasks=None, last=False):
    unlock = tutorial_unlocks(tasks) if tutorial else None

    def unlocked(entry):
        if unlock:
            entry.setdefault("components", []).append({"type": "ZTutorialActivator", "unlockStep": unlock(entry["name"])})
        return entry

    stands = max(len(cars), HALL_BAYS)
    half = hall_width(stands) / 2
    children = [
        {"template": "env_garage" if stands == HALL_BAYS else "env_garage_%d" % stands, "name": "Scenery"},
        {"template": "garage_player", "name": "Player", "transform": {"position": [0, 0.05, -14]}},
    ]
    if tutorial:
        # The tutorial's arrow hovers over the player.
        children[-1]["children"] = [{"template": "tutorial_arrow", "name": "Tutorial Arrow"}]
    for template, name, position, yaw in stations(half):
        children.append(unlocked({"template": template, "name": name,
                                  "transform": {"position": position, "rotation": [0, yaw, 0]}}))
    # One stand per car of the level, in the level's order, in the bays at the back: far enough
    # back that a stand's zone, in front of it, keeps clear of the desks' pads at the sides.
    for i, car in enumerate(cars):
        children.append(unlocked({"template": "car_stand", "name": "Stand %d" % (i + 1),
                                  "transform": {"position": [bay_x(i, stands), 0, 9.0], "rotation": [0, 180, 0]},
                                  "components": [{"type": "ModelGarageCar", "data": car}]}))
    if goal:
        children.append({"template": "exit_target", "name": "Exit",
                         "transform": {"position": [half - 5.5, 0, -15.0], "rotation": [0, 270, 0]},
                         "components": [{"type": "ModelGarageTarget", "data": goal,
                                         "template": goal + "_garage"}]})
    children += [
        music("music"),
        {"template": "ui_garage", "name": "Garage Interface"},
        {"template": "ui_idle", "name": "Idle Panel"},
        ride_counter([0, 1], [20, -140]),
    ]
    if last:
        children.append(last_level_notice())
    if tutorial:
        children += tutorial_service(tasks)
    return {"name": "Garage " + level, "children": children}


# ----------------------------------------------------------------------------------------------
# Pieces both scenes place


def music(clip):
    """The scene's own music loop: it starts as the scene loads and stops as it goes, so the
    music changes with the scene."""
    return {"name": "Music", "components": [
        {"type": "AudioSource", "clip": clip, "loop": True, "playOnAwake": True, "volume": 0.45}]}


def ride_counter(anchor, position):
    """The rides of the level's quota, on a pill of the heads-up display's look, wide enough for
    three-digit counts and, in the garage, clear of the sound button beside it on a 720-wide
    screen. The counter's object hides itself while the level has no quota."""
    return {"name": "Ride Counter", "components": [{"type": "Canvas", "sortOrder": 11}], "children": [
        {"name": "Pill", "components": [
            {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "pivot": anchor,
             "anchoredPosition": position, "sizeDelta": [286, 76]},
            {"type": "Image", "color": "#1D2B3FEB", "sprite": "pill", "imageType": "Sliced", "raycastTarget": False},
            {"type": "ServiceRideCounter"}],
         "children": [
            {"name": "Caption", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.36, 1], "anchoredPosition": [8, 0],
                 "sizeDelta": [-8, 0]},
                {"type": "Label", "text": "RIDES", "fontSize": 30, "color": "#9FB3CC", "horizontal": "Center",
                 "vertical": "Middle"}]},
            {"name": "Count", "components": [
                {"type": "RectTransform", "anchorMin": [0.36, 0], "anchorMax": [1, 1], "anchoredPosition": [-8, 0],
                 "sizeDelta": [-16, 0]},
                {"type": "Label", "text": "0<color=#FFE10D>/0", "fontSize": 40, "color": "#FFFFFF",
                 "horizontal": "Center", "vertical": "Middle"},
                {"type": "ZBindLabel", "key": "LabelRideCount"}]}]}]}


def last_level_notice():
    """Says in the last level's garage that the game goes on: once complete, this level is played
    again. A pill under the heads-up display's rows and under the next-level button, which shows
    in the same place once the level is complete, in both languages."""
    def line(name, text, size, colour, top):
        return {"name": name, "components": [
            {"type": "RectTransform", "anchorMin": [0, top - 0.5], "anchorMax": [1, top], "anchoredPosition": [0, 0],
             "sizeDelta": [-28, 0]},
            {"type": "Label", "text": text, "fontSize": size, "color": colour, "horizontal": "Center",
             "vertical": "Middle"}]}
    return {"name": "Last Level Notice", "components": [{"type": "Canvas", "sortOrder": 11}], "children": [
        {"name": "Pill", "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
             "anchoredPosition": [0, -376], "sizeDelta": [640, 104]},
            {"type": "Image", "color": "#1D2B3FEB", "sprite": "pill", "imageType": "Sliced", "raycastTarget": False}],
         "children": [
            line("Chinese", "最后一关：完成后本关将重复进行", 30, "#FFE10D", 1.0),
            line("English", "LAST LEVEL: IT PLAYS AGAIN WHEN COMPLETE", 24, "#FFFFFF", 0.5)]}]}


def compass_pointer():
    """The arrow over the taxi that turns towards where the ride goes: sky blue and just over the
    tallest roof, so the tutorial's yellow arrow above it reads as another thing."""
    colour = "#5BC8F5"
    return {"name": "Compass Pointer", "transform": {"position": [0, 2.45, 0]},
            "components": [{"type": "ZTargetPointer"}], "children": [
                {"name": "Shaft", "transform": {"position": [0, 0, -0.35], "scale": [0.36, 0.14, 1.1]},
                 "components": [{"type": "MeshRenderer", "mesh": "Box", "color": colour}]},
                {"name": "Head", "transform": {"position": [0, 0, 0.55], "rotation": [90, 0, 0],
                                               "scale": [0.9, 0.7, 0.16]},
                 "components": [{"type": "MeshRenderer", "mesh": "Cone", "color": colour}]}]}


# ----------------------------------------------------------------------------------------------
# The tutorial's pieces, shared by both tutorial scenes


def tutorial_service(tasks):
    return [
        {"template": "ui_tutorial", "name": "Tutorial Interface"},
        {"name": "Tutorial", "components": [{"type": "ServiceTutorial", "script": [
            {"Type": kind, "Message": message, "Target": "../" + target if target else None}
            for kind, message, target in tasks]}]},
    ]


if __name__ == "__main__":
    def write(name, prefab):
        with open("assets/prefabs/%s.json" % name, "w") as out:
            out.write(json.dumps(prefab, indent=1, ensure_ascii=False) + "\n")

    write("compass_pointer", compass_pointer())
    traffic.write_templates()
    garage_tasks = [
        # A trigger task's target is the volume itself: its entry is what completes the task.
        ("UseTrigger", "Walk to the cashier: what your drivers earn is collected there",
         "Cashier/Withdraw Zone/Volume"),
        ("UseTrigger", "Hire a driver at the drivers' desk", "Drivers/Hire Zone/Volume"),
        ("UseTrigger", "Walk up to your taxi and drive it into town", "Stand 1/Zone"),
    ]
    for i, entry in enumerate(LEVELS):
        if GOALS[i] in entry["vehicleData"]:
            # The exit sells the goal car: a stand selling it too would charge for it twice.
            raise SystemExit("tools/content/economy.py: level %d: goal car %s is sold at the exit only; "
                             "take it out of the cars on sale" % (i, GOALS[i]))
        name = TOWNS[i]["name"].capitalize()
        write(entry["garage"], garage(name, entry["vehicleData"], GOALS[i], i == 0,
                                      garage_tasks if i == 0 else None, i == len(LEVELS) - 1))
        write(entry["city"], city(name, TOWNS[i], i == 0))
