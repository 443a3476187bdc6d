# Traffic cars of the towns: the member template (traffic_car.json), its bodies
# (traffic_body_<kind>.json), and the looped routes a town places, derived from the town's road
# graph. Run from the repository root (levels.py runs it too); a town generator asks for its
# routes with one call to car_routes().
#
# Every route is a loop round one block in the lane nearest the block, driven clockwise seen from
# above: that is the right-hand lane all the way round, and a car only ever turns right, into the
# corner of its own block. Loops of neighbouring blocks share a street in opposite lanes and join
# each other's lanes only in the same direction, so no two routes meet head-on or cross.
import json
import random

LANE = 3.0            # the lane's centre, from the street's centre line
ROUTE_HEIGHT = 0.05   # just over the road, so a car placed on its route settles at once
SPEED_KEY = "Speed"

# Car bodies: length, width, height of the body and of the cabin, colours to choose from.
BODIES = {
    "hatch": {"length": 3.5, "width": 1.66, "body": 0.55, "cabin": (0.52, 1.7, -0.15), "wheel": 0.31,
              "colours": ["#D9534F", "#5B8DEF", "#F2F2EE", "#7BC47F", "#F0A43A"]},
    "sedan": {"length": 4.2, "width": 1.74, "body": 0.55, "cabin": (0.5, 2.0, -0.2), "wheel": 0.33,
              "colours": ["#2F3A4C", "#B8BEC6", "#8E2F3A", "#3F7F6A", "#E9E4DA"]},
    "van": {"length": 4.5, "width": 1.84, "body": 1.25, "cabin": (0.3, 3.2, -0.4), "wheel": 0.35,
            "colours": ["#F4F1E8", "#4A78B8", "#D9D2C0", "#C0463C"]},
    "pickup": {"length": 4.4, "width": 1.8, "body": 0.62, "cabin": (0.56, 1.5, 0.5), "wheel": 0.36,
               "colours": ["#6B8E4E", "#A0522D", "#3B5B92", "#DCDCDC"]},
}

# The member's own collider covers the longest body.
COLLIDER = [1.86, 1.5, 4.5]


def box(name, pos, scale, colour, extra=None):
    components = [{"type": "MeshRenderer", "mesh": "Box", "color": colour}]
    if extra:
        components += extra
    return {"name": name, "transform": {"position": [round(v, 3) for v in pos],
                                        "scale": [round(v, 3) for v in scale]},
            "components": components}


def wheel(name, x, z, radius):
    # The wheel object turns about its own x axis with the member's speed; the tyre lies on its
    # side inside it. At Speed 0.5 and multiplier m the wheel turns 500 m degrees a second, which
    # matches the road going by at about 6 units a second for these radii.
    multiplier = round(6.0 / radius * 57.3 / 500.0, 2)
    return {"name": name, "transform": {"position": [x, radius, z]},
            "components": [{"type": "ZWheelRotator", "key": SPEED_KEY, "axis": [1, 0, 0],
                            "multiplier": multiplier}],
            "children": [
                {"name": "Tyre", "transform": {"rotation": [0, 0, 90], "scale": [radius * 2, 0.24, radius * 2]},
                 "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "color": "#23262B"}]},
                # An off-centre hub cap, so the turning shows.
                {"name": "Cap", "transform": {"position": [0.13 if x > 0 else -0.13, radius * 0.35, 0],
                                              "scale": [0.04, radius * 0.5, radius * 0.5]},
                 "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#C9CED6"}]}]}


def body(kind):
    b = BODIES[kind]
    length, width, lift = b["length"], b["width"], b["wheel"]
    cabin_h, cabin_len, cabin_z = b["cabin"]
    paint = [{"type": "RandomMat", "materials": [{"color": c} for c in b["colours"]]}]
    floor = lift + 0.05
    parts = [
        box("Body", [0, floor + b["body"] / 2, 0], [width, b["body"], length], b["colours"][0], paint),
        box("Cabin", [0, floor + b["body"] + cabin_h / 2, cabin_z], [width - 0.14, cabin_h, cabin_len], "#9FC3DF"),
        box("Roof", [0, floor + b["body"] + cabin_h + 0.03, cabin_z], [width - 0.2, 0.06, cabin_len - 0.1], "#E9ECEF"),
        box("Bumper Front", [0, floor + 0.08, length / 2 + 0.04], [width + 0.04, 0.16, 0.1], "#3A3F46"),
        box("Bumper Rear", [0, floor + 0.08, -length / 2 - 0.04], [width + 0.04, 0.16, 0.1], "#3A3F46"),
    ]
    for side in (-1, 1):
        parts.append(box("Headlight", [side * (width / 2 - 0.3), floor + b["body"] * 0.7, length / 2 + 0.01],
                         [0.3, 0.12, 0.04], "#FFF6C8"))
        parts.append(box("Taillight", [side * (width / 2 - 0.28), floor + b["body"] * 0.7, -length / 2 - 0.01],
                         [0.26, 0.12, 0.04], "#C8262C"))
    if kind == "pickup":
        parts.append(box("Bed", [0, floor + b["body"] + 0.2, -length / 4 - 0.1], [width - 0.1, 0.4, length / 2 - 0.3],
                         "#4A4F57"))
    axle = length / 2 - 0.75
    half = width / 2 - 0.08
    parts += [wheel("Wheel FL", -half, axle, lift), wheel("Wheel FR", half, axle, lift),
              wheel("Wheel RL", -half, -axle, lift), wheel("Wheel RR", half, -axle, lift)]
    return {"name": kind.capitalize(), "children": parts}


def member():
    """One traffic car: a rigid body that the traffic model drives round its route, looking ahead
    with three rays for anything on the road (other cars, the taxi, walkers, props). Walls are no
    obstacle to it: its route keeps it off them, and a wall seen from a corner would hold it for
    good."""
    return {"name": "Traffic Car", "layer": "Vehicle", "components": [
        {"type": "Rigidbody", "mass": 300},
        {"type": "BoxCollider", "size": COLLIDER, "centre": [0, COLLIDER[1] / 2, 0]},
        # walkSpeed: the force that holds about 6.5 units a second against the walking drag of 20.
        {"type": "ModelNpc", "walkSpeed": 30000, "rotationSpeed": 4, "waypointThreshold": 2.5,
         "forceMultiplier": 4, "raycastLeft": "Eyes/Left", "raycastCenter": "Eyes/Centre",
         "raycastRight": "Eyes/Right", "mask": ["Vehicle", "Pedestrian", "Prop"], "distance": 6,
         "respawnDelay": 2.5}],
        "children": [
            {"name": "Eyes", "transform": {"position": [0, 0.7, COLLIDER[2] / 2 + 0.05]}, "children": [
                {"name": "Left", "transform": {"position": [-0.75, 0, 0], "rotation": [0, -18, 0]}},
                {"name": "Centre"},
                {"name": "Right", "transform": {"position": [0.75, 0, 0], "rotation": [0, 18, 0]}}]},
            {"name": "Body", "components": [
                {"type": "ZBindCarModel", "carNpc": ["traffic_body_" + kind for kind in BODIES]}]}]}


# ----------------------------------------------------------------------------------------------
# Routes from the road graph


def road_grid(junctions):
    """The streets' centre lines, west to east and south to north, from the junction points."""
    xs = sorted({round(x, 3) for x, _ in junctions})
    zs = sorted({round(z, 3) for _, z in junctions})
    return xs, zs


def block_loops(junctions):
    """A loop for every block the streets enclose (all four corner junctions present), keyed by
    the block's centre: the lane nearest the block, clockwise seen from above."""
    present = {(round(x, 3), round(z, 3)) for x, z in junctions}
    xs, zs = road_grid(junctions)
    loops = []
    for i in range(len(xs) - 1):
        for j in range(len(zs) - 1):
            west, east, south, north = xs[i], xs[i + 1], zs[j], zs[j + 1]
            if not all(c in present for c in [(west, south), (west, north), (east, south), (east, north)]):
                continue
            w, e, s, n = west + LANE, east - LANE, south + LANE, north - LANE
            # West side northwards, north side eastwards, east side southwards, south side westwards.
            corners = [[w, s], [w, n], [e, n], [e, s]]
            loops.append(((west + east) / 2, (south + north) / 2, corners))
    return loops


def car_routes(junctions, keep_clear, rng, cars=None):
    """The traffic routes of a town: `junctions` are its road graph's (x, z) points, `keep_clear`
    (x, z) points whose block carries no loop (the depot's, where the taxi starts). At least six
    cars, one more per extra block in a larger town, spread over the loops round robin."""
    loops = [loop for loop in block_loops(junctions)
             if not any(_inside(point, loop) for point in keep_clear)]
    if not loops:
        return []
    if cars is None:
        cars = max(6, len(loops) + 2)
    counts = [0] * len(loops)
    order = list(range(len(loops)))
    rng.shuffle(order)
    for k in range(cars):
        counts[order[k % len(order)]] += 1
    routes = []
    for n, ((cx, cz, corners), count) in enumerate(zip(loops, counts)):
        if count == 0:
            continue
        points = [[round(x - cx, 2), 0, round(z - cz, 2)] for x, z in corners]
        routes.append({"name": "Cars %d" % (n + 1), "transform": {"position": [round(cx, 2), ROUTE_HEIGHT, round(cz, 2)]},
                       "components": [{"type": "ZNpcRoute", "template": "traffic_car", "count": count,
                                       "points": points}]})
    return routes


def _inside(point, loop):
    cx, cz, corners = loop
    xs = [c[0] for c in corners]
    zs = [c[1] for c in corners]
    return min(xs) - LANE <= point[0] <= max(xs) + LANE and min(zs) - LANE <= point[1] <= max(zs) + LANE


def road_graph_of(scenery):
    """The (x, z) junction points of a scenery prefab's "Road Graph" group."""
    for child in scenery["children"]:
        if child.get("name") == "Road Graph":
            return [(j["transform"]["position"][0], j["transform"]["position"][2]) for j in child["children"]]
    raise ValueError("scenery \"%s\" has no Road Graph" % scenery.get("name"))


def town_routes(scenery, keep_clear, seed):
    """The routes of the town whose scenery template is `scenery` (written by environments.py),
    from its road graph; the one call a town generator makes."""
    with open("assets/prefabs/%s.json" % scenery) as source:
        junctions = road_graph_of(json.load(source))
    return car_routes(junctions, keep_clear, random.Random(seed))


def write_templates():
    def write(name, prefab):
        with open("assets/prefabs/%s.json" % name, "w") as out:
            out.write(json.dumps(prefab, indent=1, ensure_ascii=False) + "\n")

    write("traffic_car", member())
    for kind in BODIES:
        write("traffic_body_" + kind, body(kind))


if __name__ == "__main__":
    write_templates()
